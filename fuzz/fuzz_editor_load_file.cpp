// Loading a file into an editor on arbitrary bytes: a file the editor can hold comes in byte
// for byte with its lines counted, a larger one is refused, and moving through it stays
// within the text.
#include <cstddef>
#include <cstdint>

#include "editor/editor.h"
#include "editor/file_editor.h"
#include "fuzz_machine.h"
#include "tv/geometry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::TFuzzMachine& machine = fuzz::SharedMachine();
    const std::string_view bytes = fuzz::Bytes(data, size);
    machine.WriteOnC("FUZZ.TXT", bytes);

    editor::TFileEditor editor(tv::TRect(0, 0, 78, 21), nullptr, nullptr, nullptr, "C:\\FUZZ.TXT",
                               machine.Machine.get());
    fuzz::Check(editor.IsValid == (size <= editor::MaxBufLength));
    if (!editor.IsValid) return 0;
    fuzz::Check(editor.Text() == bytes);
    int lines = 1;
    for (char c : bytes) lines += c == '\r' ? 1 : 0;
    fuzz::Check(editor.Limit.Y == lines);

    // To the end and back, line by line from the middle.
    editor.SetCurPtr(static_cast<uint16_t>(editor.BufLen), 0);
    fuzz::Check(editor.CurPos.Y == lines - 1);
    uint16_t p = static_cast<uint16_t>(editor.BufLen / 2);
    for (int step = 0; step < 8; ++step) {
        p = editor.LineMove(p, step % 2 == 0 ? 3 : -2);
        fuzz::Check(p <= editor.BufLen);
    }
    editor.SetCurPtr(p, 0);
    editor.SetCurPtr(0, 0);
    fuzz::Check(editor.CurPos.Y == 0 && editor.CurPos.X == 0);
    return 0;
}
