// A file read for the compare command, on arbitrary bytes: a text the comparison takes
// comes in byte for byte, one larger than it takes is refused with its message, and a file
// name never asks the windows.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "compare/compare_reporter.h"
#include "compare/compare_texts.h"
#include "compare/load_compare_text.h"
#include "compare/text_block.h"
#include "fuzz_machine.h"

namespace {

class TRecordingReporter : public compare::TCompareReporter {
public:
    void Error(std::string_view, bool) override { ++Errors; }
    void BeginWork() override {}
    void EndWork() override {}
    int Errors = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::TFuzzMachine& machine = fuzz::SharedMachine();
    const std::string_view bytes = fuzz::Bytes(data, size);
    machine.WriteOnC("FUZZ.TXT", bytes);
    int asked = 0;
    const compare::TFindEditorText noWindows = [&asked](std::string_view) -> std::optional<compare::TEditorText> {
        ++asked;
        return std::nullopt;
    };

    TRecordingReporter reporter;
    const compare::TLoadedText loaded = compare::LoadCompareText("C:\\FUZZ.TXT", *machine.Machine, noWindows, reporter);
    fuzz::Check(asked == 0);
    if (size <= compare::MaxCompareSize) {
        fuzz::Check(loaded.Outcome == compare::LoadOutcome::Text && reporter.Errors == 0);
        fuzz::Check(loaded.Length == size);
        fuzz::Check(size == 0 || std::memcmp(loaded.Text.get(), data, size) == 0);
    } else {
        fuzz::Check(loaded.Outcome == compare::LoadOutcome::Failed && reporter.Errors == 1);
    }

    return 0;
}
