#pragma once

// The file dialog: a name line with its history, the file list of a directory, an
// information pane and the buttons the options ask for. Typing a name with "*" or "?"
// changes the wildcard, a directory (or Enter on one in the list) changes the directory,
// and a file name ends the dialog; the chosen file comes back as a full DOS path.
//
// Data record: TFileNameRec, the name line's text in, the full path out.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tv/dialog.h"
#include "tv/file_input_line.h"
#include "tv/file_list.h"

namespace dos {
class Machine;
}

namespace tv {

// Commands of the dialog's buttons, and cmFileInit for a pattern given as data.
constexpr uint16_t cmFileOpen = 800;
constexpr uint16_t cmFileReplace = 801;
constexpr uint16_t cmFileClear = 802;
constexpr uint16_t cmFileInit = 803;

// Options: which buttons to show (the first shown is the default), and fdNoLoadDir to
// leave the list empty until the data record names a pattern.
constexpr uint16_t fdOpenButton = 0x0001;
constexpr uint16_t fdOKButton = 0x0002;
constexpr uint16_t fdReplaceButton = 0x0004;
constexpr uint16_t fdClearButton = 0x0008;
constexpr uint16_t fdHelpButton = 0x0010;
constexpr uint16_t fdNoLoadDir = 0x0100;

// The longest file name the dialog takes and returns.
constexpr int MaxFileNameLen = 79;

// The dialog's data record: a length byte and the characters, as the name line keeps them.
struct TFileNameRec {
    uint8_t Length = 0;
    std::array<char, MaxFileNameLen> Text{};

    std::string Get() const;
    // Cut to MaxFileNameLen characters.
    void Set(std::string_view text);
};

// Whether dir (with or without its trailing backslash) is an existing directory or root.
bool PathValid(dos::Machine& machine, std::string_view dir);
// Whether path names an existing directory (not a root).
bool IsDir(dos::Machine& machine, std::string_view path);
// Whether a full path can name a file: no characters DOS forbids, an existing directory,
// a name, and not longer than MaxFileNameLen.
bool ValidFileName(dos::Machine& machine, std::string_view path);

class TFileDialog : public TDialog {
public:
    TFileDialog(std::string_view wildCard, std::string_view title, std::string_view inputName, uint16_t options,
                uint8_t historyId, dos::Machine& machine);

    // The buttons end the dialog with their command; a double click in the list is cmOK.
    void HandleEvent(TEvent& event) override;
    // Checks the name for every ending but Cancel and Clear: a pattern or a directory is
    // opened in the list (the dialog stays), a bad name gets its error box. The name of the
    // focused file of the list is a file even where it shows "?" for characters of its host
    // name that the code page lacks: the machine finds the file by that name.
    bool Valid(uint16_t command) override;

    uint16_t DataSize() override;
    void GetData(void* rec) override;
    // Takes the name; a pattern is opened in the list at once.
    void SetData(const void* rec) override;

    // The name line's text as a full path: relative to Directory, with the wildcard's name
    // or extension where the text has none.
    virtual std::string GetFileName();
    // Lists WildCard in the current directory of the machine.
    virtual void ReadDirectory();

    // The name line (null in dialogs built without one), the list, the pattern and the
    // directory listed (a full path ending in a backslash).
    TFileInputLine* FileName = nullptr;
    TFileList* FileList = nullptr;
    std::string WildCard;
    std::string Directory;
    dos::Machine& DosMachine;

protected:
    // Only the bare dialog, for dialogs that lay out their own controls.
    TFileDialog(const TRect& bounds, std::string_view title, dos::Machine& machine);
    // False, after "Invalid drive or directory.", when dir does not exist.
    bool CheckDirectory(std::string_view dir);

private:
    void InsertButtons(uint16_t options);
    // Whether the name line holds the name of the file focused in the list.
    bool ShowsListedFile() const;
};

}  // namespace tv
