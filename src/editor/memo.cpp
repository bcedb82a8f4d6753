/*
 * Moves a memo's text between the editor's gap buffer and two flat forms, the stream image and the
 * dialog record, each a 16-bit length followed by the bytes. Reading in puts the text at the end
 * of the buffer and lets SetBufLen take over the new length; writing out leaves the gap behind.
 * Events and drawing stay with the base editor apart from Tab, the palette and the search
 * commands.
 */
#include "editor/memo.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "commands/commands.h"
#include "tv/stream.h"

namespace editor {

using namespace commands;

TMemo::TMemo(tv::TStream& s) : TEditor(s) {
    const uint16_t length = s.ReadWord();
    if (IsValid && length <= BufSize && length <= s.Remaining()) {
        s.Read(Buffer + BufSize - length, length);
        SetBufLen(length);
    } else {
        // The text is passed over even when it cannot be kept, so that the next object is read
        // from its own start.
        s.Skip(length);
    }
}

uint16_t TMemo::StreamType() const { return otMemo; }

void TMemo::Store(tv::TStream& s) const {
    TEditor::Store(s);
    const std::string text = Text();
    s.WriteWord(static_cast<uint16_t>(text.size()));
    s.Write(text.data(), text.size());
}

std::unique_ptr<tv::TStreamable> TMemo::Build(tv::TStream& s) { return std::make_unique<TMemo>(s); }

uint16_t TMemo::DataSize() { return static_cast<uint16_t>(BufSize + 2); }

void TMemo::GetData(void* rec) {
    auto* bytes = static_cast<uint8_t*>(rec);
    const uint16_t length = Buffer != nullptr ? BufLen : 0;
    std::memcpy(bytes, &length, 2);
    uint8_t* text = bytes + 2;
    if (Buffer != nullptr) {
        std::memcpy(text, Buffer, CurPtr);
        // The text after the cursor lies behind the gap: with CurPtr 3, GapLen 90 and BufLen 10, 3
        // bytes come from offset 0 and 7 from offset 93.
        std::memcpy(text + CurPtr, Buffer + CurPtr + GapLen, BufLen - CurPtr);
    }
    std::memset(text + length, 0, static_cast<std::size_t>(BufSize - length));
}

void TMemo::SetData(const void* rec) {
    if (Buffer == nullptr) return;
    const auto* bytes = static_cast<const uint8_t*>(rec);
    uint16_t length = 0;
    std::memcpy(&length, bytes, 2);
    // The record holds BufSize text bytes at most.
    length = std::min(length, BufSize);
    std::memcpy(Buffer + BufSize - length, bytes + 2, length);
    SetBufLen(length);
}

const tv::TPalette& TMemo::GetPalette() const {
    static const tv::TPalette palette{std::span<const uint8_t>(cpMemo)};
    return palette;
}

void TMemo::HandleEvent(tv::TEvent& event) {
    if (event.What == tv::evKeyDown && event.KeyDown.KeyCode == tv::kbTab) return;
    TEditor::HandleEvent(event);
}

void TMemo::UpdateCommands() {
    SetCmdState(cmFind, false);
    SetCmdState(cmReplace, false);
    SetCmdState(cmSearchAgain, false);
    SetCmdState(cmGotoLine, false);
}

}  // namespace editor
