#pragma once

// Getting one text for the compare command: a file of the DOS machine, or the current text
// of an open configuration window named by its title in double quotes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "compare/compare_reporter.h"
#include "compare/text_block.h"

namespace dos {
class Machine;
}

namespace compare {

enum class LoadOutcome {
    Text,         // Text and Length hold the text
    OutOfMemory,  // no block for the text; nothing was shown
    Failed,       // a message was shown
};

struct TLoadedText {
    LoadOutcome Outcome = LoadOutcome::Failed;
    TTextBlock Text;
    std::size_t Length = 0;
};

// An editor's text as it lies in its gap buffer.
struct TEditorText {
    std::span<const uint8_t> BeforeGap;
    std::span<const uint8_t> AfterGap;
};

// The text of the window with exactly this title, or nothing when no window has it.
using TFindEditorText = std::function<std::optional<TEditorText>(std::string_view title)>;

// A name starting with a double quote is a window title; any other is a file path.
TLoadedText LoadCompareText(std::string_view name, dos::Machine& machine, const TFindEditorText& findEditorText,
                            TCompareReporter& reporter);

}  // namespace compare
