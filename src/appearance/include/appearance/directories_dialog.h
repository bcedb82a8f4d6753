#pragma once

// The Directories options: a dialog over the main, list and boot-files directories of the
// setup options, and the command that runs it and takes the directories only when all
// three exist.

#include <cstdint>
#include <memory>
#include <string_view>

namespace tv {
class TDialog;
}

namespace store {
class TSetupOptions;
class TStoreHost;
}  // namespace store

namespace appearance {

// History lists of the three lines.
constexpr uint8_t hiMainDir = 1;
constexpr uint8_t hiListDir = 2;
constexpr uint8_t hiBootDir = 3;

constexpr std::string_view NoSuchDirectoryText = "Directory(s) does not exist.";

// Builds the "Directorys" dialog, centred, the main-directory line focused. Its data record
// is a TDirectoriesRec (appearance/dialog_records.h). The caller owns the dialog.
std::unique_ptr<tv::TDialog> TDirectoriesDialog();

// cmDirectories: runs the dialog on a copy of the three directories. On OK the copy goes
// back into options when the main, list and boot directory all exist (an empty one stands
// for the current directory and exists); otherwise "Directory(s) does not exist." is shown
// and all three stay as they were. Saves no file. Returns the command that ended the dialog.
uint16_t DirectoriesOptions(store::TStoreHost& host, store::TSetupOptions& options);

}  // namespace appearance
