/*
 * Turns a name into an owned block of bytes: a leading double quote sends it to a window lookup,
 * anything else to a file read. Both paths end in a TLoadedText whose Outcome tells the caller
 * whether a message has already been shown. Running out of memory stays silent here, so the caller
 * can report it once for two texts.
 */
#include "compare/load_compare_text.h"

#include <algorithm>

#include "dos/machine.h"

namespace compare {

namespace {

constexpr char Quote = '"';

TLoadedText Failed(TCompareReporter& reporter, std::string_view name) {
    reporter.Error(ErrorOpeningText(name), true);
    return TLoadedText{};
}

TLoadedText OutOfMemory() { return TLoadedText{LoadOutcome::OutOfMemory, nullptr, 0}; }

TLoadedText FromWindow(std::string_view name, const TFindEditorText& findEditorText, TCompareReporter& reporter) {
    const std::optional<TEditorText> found = findEditorText ? findEditorText(name) : std::nullopt;
    // A title of no open window has no text to compare: report it like a file that fails.
    if (!found) return Failed(reporter, name);
    const std::size_t before = found->BeforeGap.size();
    const std::size_t length = before + found->AfterGap.size();
    TLoadedText result{LoadOutcome::Text, NewTextBlock(length), length};
    // A null block is a failure only when bytes were wanted; an empty text has none, and the
    // copies below then move nothing.
    if (length > 0 && !result.Text) return OutOfMemory();
    std::copy(found->BeforeGap.begin(), found->BeforeGap.end(), result.Text.get());
    std::copy(found->AfterGap.begin(), found->AfterGap.end(), result.Text.get() + before);
    return result;
}

// Reads exactly length bytes; a file that ends early fails like one that cannot be read.
bool ReadAll(dos::Machine& machine, dos::FileHandle handle, uint8_t* buffer, std::size_t length) {
    std::size_t done = 0;
    // A short read is continued: if the first call gives 600 of 1000 bytes, the next asks for 400
    // at offset 600. Zero or a negative result before the end fails, which also keeps the loop
    // from spinning.
    while (done < length) {
        const int64_t got = machine.Read(handle, buffer + done, static_cast<uint32_t>(length - done));
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

TLoadedText FromFile(std::string_view name, dos::Machine& machine, TCompareReporter& reporter) {
    const dos::FileHandle handle = machine.Open(name, dos::OpenMode::Read);
    if (handle == dos::InvalidHandle) return Failed(reporter, name);
    const int64_t size = machine.FileSize(handle);
    if (size < 0) {
        machine.Close(handle);
        return Failed(reporter, name);
    }
    // Negative sizes have been turned away above, so the cast keeps the value; 32750 bytes pass
    // and 32751 are refused before a block is allocated.
    if (static_cast<uint64_t>(size) > MaxCompareSize) {
        machine.Close(handle);
        reporter.Error(msgTooLarge, true);
        return TLoadedText{};
    }
    const auto length = static_cast<std::size_t>(size);
    TLoadedText result{LoadOutcome::Text, NewTextBlock(length), length};
    if (length > 0 && !result.Text) {
        machine.Close(handle);
        return OutOfMemory();
    }
    const bool read = ReadAll(machine, handle, result.Text.get(), length);
    machine.Close(handle);
    if (!read) return Failed(reporter, name);
    return result;
}

}  // namespace

TLoadedText LoadCompareText(std::string_view name, dos::Machine& machine, const TFindEditorText& findEditorText,
                            TCompareReporter& reporter) {
    if (!name.empty() && name.front() == Quote) return FromWindow(name, findEditorText, reporter);
    return FromFile(name, machine, reporter);
}

}  // namespace compare
