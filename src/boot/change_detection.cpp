/*
 * Compares AUTOEXEC.BAT and CONFIG.SYS on disk with the texts in the current configuration's
 * editors and lets the user look closer at a difference. CheckBootFile reads the file into one
 * block, takes the editor's text as the two parts around its gap and puts both through the loose
 * test of SameAsText. If that finds a difference and the user agrees, CompareExactly joins the two
 * parts and passes file and text on to the comparison.
 */
#include "boot/change_detection.h"

#include <algorithm>
#include <limits>
#include <string>

#include "boot/editor_text.h"
#include "compare/compare_texts.h"
#include "compare/desktop_compare_window_maker.h"
#include "compare/desktop_reporter.h"
#include "compare/text_block.h"
#include "dos/machine.h"
#include "editor/config_edit_window.h"
#include "store/config_list.h"
#include "store/configuration.h"
#include "store/file_location.h"
#include "store/setup_options.h"
#include "store/store_host.h"
#include "tv/commands.h"
#include "tv/message_box.h"

namespace boot {

namespace {

constexpr std::string_view AutoexecName = "AUTOEXEC.BAT";
constexpr std::string_view ConfigName = "CONFIG.SYS";
constexpr uint8_t CaseDistance = 0x20;

// The boot file as read: its bytes (none for an empty file) and how many there are.
struct TFileImage {
    compare::TTextBlock Block;
    std::size_t Size = 0;
};

// Read also covers a file that could not be opened or was cut short: the check then goes on with
// the bytes there are. NoMemory ends the check of that file.
enum class TReadOutcome { Read, NoMemory };

std::string ErrorOpeningText(std::string_view fileName) { return "Error opening " + std::string(fileName) + "."; }

// Reads as much of the file as can be read. Trouble opening, sizing or reading shows the
// opening message once and leaves the image with what was read.
TReadOutcome ReadBootFile(store::TStoreHost& host, std::string_view path, std::string_view fileName,
                          TFileImage& image) {
    dos::Machine& machine = host.Machine();
    const dos::FileHandle handle = machine.Open(path, dos::OpenMode::Read);
    const int64_t size = handle == dos::InvalidHandle ? -1 : machine.FileSize(handle);
    // A failed open was given the size -1 above, so it shares this path with a negative size; the
    // upper limit keeps the count within the 32 bits passed to Read.
    if (size < 0 || static_cast<uint64_t>(size) > std::numeric_limits<uint32_t>::max()) {
        if (handle != dos::InvalidHandle) machine.Close(handle);
        host.ErrorBox(ErrorOpeningText(fileName));
        return TReadOutcome::Read;
    }
    image.Block = compare::NewTextBlock(static_cast<std::size_t>(size));
    // A null block is a failure only for a size above zero.
    if (size > 0 && image.Block == nullptr) {
        machine.Close(handle);
        host.ErrorBox(compare::msgNoMemory);
        return TReadOutcome::NoMemory;
    }
    const auto wanted = static_cast<std::size_t>(size);
    // A read may deliver less than asked for, so each one continues where the last stopped: with
    // 100 bytes wanted and 60 delivered, the next asks for 40. A result of zero or below ends the
    // loop and leaves Size short.
    while (image.Size < wanted) {
        const int64_t got =
            machine.Read(handle, image.Block.get() + image.Size, static_cast<uint32_t>(wanted - image.Size));
        if (got <= 0) break;
        image.Size += static_cast<std::size_t>(got);
    }
    machine.Close(handle);
    if (image.Size < wanted) host.ErrorBox(ErrorOpeningText(fileName));
    return TReadOutcome::Read;
}

bool SameAsText(const TFileImage& image, const TGapText& text) {
    // Equal sizes keep both passes below inside the file's block; with both empty, no pointer is
    // read.
    if (image.Size != text.Length()) return false;
    const uint8_t* file = image.Block.get();
    // The file has no gap: with 4 text bytes before the gap and 6 after it, file bytes 0 to 3 are
    // matched with the first part and 4 to 9 with the second.
    return TextsMatch(file, text.BeforeGap.data(), text.BeforeGap.size()) &&
           TextsMatch(file + text.BeforeGap.size(), text.AfterGap.data(), text.AfterGap.size());
}

// The exact comparison: the text copied into a block of its own, both handed over.
void CompareExactly(store::TStoreHost& host, TFileImage& image, const TGapText& text, std::string_view path,
                    std::string_view title, compare::TCompareWindowMaker& windows,
                    compare::TCompareReporter& reporter) {
    // CompareTexts takes each text as one block, so the parts around the gap are laid end to end
    // here.
    compare::TTextBlock textBlock = compare::NewTextBlock(text.Length());
    if (text.Length() > 0 && textBlock == nullptr) {
        host.ErrorBox(compare::msgNoMemory);
        return;
    }
    if (textBlock != nullptr) {
        std::copy(text.BeforeGap.begin(), text.BeforeGap.end(), textBlock.get());
        std::copy(text.AfterGap.begin(), text.AfterGap.end(), textBlock.get() + text.BeforeGap.size());
    }
    compare::CompareTexts(image.Block, textBlock, image.Size, text.Length(), path, title, windows, reporter);
}

}  // namespace

bool TextsMatch(const uint8_t* a, const uint8_t* b, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        // Ordering the two bytes first keeps the difference from going negative: 'A' (41h) and 'a'
        // (61h) give 20h whichever side they are on.
        const uint8_t high = std::max(a[i], b[i]);
        const uint8_t low = std::min(a[i], b[i]);
        if (high != low && high - low != CaseDistance) return false;
    }
    return true;
}

void CheckBootFile(store::TStoreHost& host, const store::TSetupOptions& options, std::string_view fileName,
                   const editor::TConfigEditWindow* window, compare::TCompareWindowMaker& windows,
                   compare::TCompareReporter& reporter) {
    if (window == nullptr) return;
    // An invalid boot-files directory has been reported; there is no boot file to look at.
    const std::string dir = store::FileDir(host, options, fileName, false);
    if (dir.empty()) return;
    const std::string path = store::FilePath(dir, fileName);
    dos::Machine& machine = host.Machine();
    // A folder or FIFO of that name is there but cannot be read: the reader says so.
    if (!store::EntryExists(machine, path)) {
        host.Ask(std::string(fileName) + " not found.", tv::mfInformation | tv::mfOKButton);
        return;
    }
    TFileImage image;
    if (ReadBootFile(host, path, fileName, image) == TReadOutcome::NoMemory) return;

    const TGapText text = GapText(window->Editor);
    // Texts that differ only in the case of ASCII letters pass here without a question.
    if (SameAsText(image, text)) return;
    const std::string question =
        std::string(fileName) + " is not identical with current configuration in Kelva." + " Compare exactly?";
    if (host.Ask(question, tv::mfInformation | tv::mfOKCancel) != tv::cmOK) return;
    CompareExactly(host, image, text, path, window->Title, windows, reporter);
}

void DetectChanges(store::TStoreHost& host, const store::TSetupOptions& options, compare::TCompareWindowMaker& windows,
                   compare::TCompareReporter& reporter) {
    const store::TConfiguration* config = store::CurrentConfig;
    if (config == nullptr || !options.OptionSet(store::ogBoot, store::boDetectChanges)) return;
    CheckBootFile(host, options, AutoexecName, config->AutoexecWindow, windows, reporter);
    CheckBootFile(host, options, ConfigName, config->ConfigWindow, windows, reporter);
}

// The maker and the reporter last only for this call, so nothing that outlives it may hold on to
// them.
void DetectChanges(store::TStoreHost& host, const store::TSetupOptions& options) {
    compare::TDesktopCompareWindowMaker windows;
    compare::TDesktopReporter reporter;
    DetectChanges(host, options, windows, reporter);
}

}  // namespace boot
