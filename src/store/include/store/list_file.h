#pragma once

// The list file (every configuration with both of its texts, and the current one) and the
// desktop file (the desktop's windows and the input lines' histories).
//
// List file: the 22-byte signature, then the configuration list as a stream object (type
// 1005). Desktop file: the signature, one stream object per desktop window front to back
// (not the background, the clipboard window or windows that are never stored, such as
// compare windows), the word 0, then the history store (a size word and its bytes).

#include <string>
#include <string_view>

#include "store/program_file_guard.h"

namespace dos {
class Machine;
}

namespace editor {
class TEditWindow;
}

namespace tv {
class TStream;
}

namespace store {

class TSetupOptions;
class TStoreHost;

// What the list and desktop routines work on, owned by the application.
struct TListFileState {
    const TSetupOptions& Options;
    std::string& ListFileName;
    std::string& DesktopFileName;
    // The hidden clipboard window: never stored, and kept in front when windows are read.
    editor::TEditWindow* ClipWindow;
};

// Reads a list file into ConfigList (the old list is let go first); its configurations
// find their windows on the desktop by title. Messages: "Could not open list file.",
// "Error: Invalid list file.", "Error reading list file." (the configurations read so far
// stay); with memory short, OutOfMemory. Enables the list commands when the list holds a
// configuration (Boot/Swap only with a current one), disables them otherwise, and clears
// Modified. True when the file was read whole.
bool LoadList(TStoreHost& host, std::string_view path);

// Saves ConfigList to path (with bkListFiles a copy of the previous file becomes its
// ".BAK"), then, with asDesktop, the desktop file of the same name in the same directory.
// Memory short: no list and no message, Modified stays. When another program changed the
// file since it was read, the user is asked first; No keeps it and saves no desktop. A file
// that cannot be created or written shows "Could not create list file.", keeps the previous
// file and the texts' changed state, and saves no desktop. A list file that could not be
// read is kept as its ".BAD" first. True when the list was written; outcome, when given,
// says how the list's own save ended.
bool SaveList(TStoreHost& host, std::string_view path, TListFileState& state, TSaveOutcome* outcome = nullptr);

// Reads the windows of a desktop file in front of the desktop's background, in their
// stored order, and the histories. Messages: "Could not open desktop file.", "Error:
// Invalid Desktop file.", "Error reading desktop file." (the windows read stay).
bool LoadDesktop(TStoreHost& host, std::string_view path, editor::TEditWindow* clipWindow);

// The part of LoadDesktop after the signature: the windows read from s onto the host's
// desktop and the histories; the host becomes the stream's context. False when s reports
// an error (the windows read so far stay).
bool ReadDesktopWindows(TStoreHost& host, tv::TStream& s, editor::TEditWindow* clipWindow);

// Saves the desktop's windows and the histories. Memory short: nothing, silently. A file
// another program changed since it was read: the user is asked first. A file that cannot
// be created or written: "Could not create desktop file." and the previous file stays.
bool SaveDesktop(TStoreHost& host, std::string_view path, editor::TEditWindow* clipWindow,
                 TSaveOutcome* outcome = nullptr);

}  // namespace store
