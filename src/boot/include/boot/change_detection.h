#pragma once

// The check at start that the boot files on disk still hold the current configuration's
// texts. A file that differs is offered for an exact comparison in a compare window.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace compare {
class TCompareReporter;
class TCompareWindowMaker;
}  // namespace compare

namespace editor {
class TConfigEditWindow;
}

namespace store {
class TSetupOptions;
class TStoreHost;
}  // namespace store

namespace boot {

// The loose byte comparison of the check: true when at every position the two bytes are
// equal or differ by exactly 20h (so ASCII letters match in either case). True for count 0.
bool TextsMatch(const uint8_t* a, const uint8_t* b, std::size_t count);

// Compares the boot file fileName ("AUTOEXEC.BAT" or "CONFIG.SYS") in the boot-files
// directory with the text of window's editor. Its messages: "<name> not found.", "Error
// opening <name>.", "Not enough memory.", and on a difference the question whether to
// compare exactly; on OK both texts go to compare::CompareTexts (file first, named by its
// full path; the text named by the window's title), which opens the compare window through
// windows and reports through reporter. Changes nothing on disk or in the configuration.
// A null window checks nothing.
void CheckBootFile(store::TStoreHost& host, const store::TSetupOptions& options, std::string_view fileName,
                   const editor::TConfigEditWindow* window, compare::TCompareWindowMaker& windows,
                   compare::TCompareReporter& reporter);

// The check of the startup: with boDetectChanges and a current configuration,
// CheckBootFile for AUTOEXEC.BAT with its AutoexecWindow, then for CONFIG.SYS with its
// ConfigWindow. Messages and questions go through host.ErrorBox and host.Ask. The
// application clears ConfigList's Modified afterwards, as at every start.
void DetectChanges(store::TStoreHost& host, const store::TSetupOptions& options, compare::TCompareWindowMaker& windows,
                   compare::TCompareReporter& reporter);

// The same with compare windows on the desktop and the comparison's messages in its boxes.
void DetectChanges(store::TStoreHost& host, const store::TSetupOptions& options);

}  // namespace boot
