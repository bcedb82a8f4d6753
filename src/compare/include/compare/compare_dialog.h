#pragma once

// The "Compare Files" dialog: picks two names, each a file (from the file list or typed)
// or the title of an open configuration window (from the "Configurations" list). The
// buttons "First" and "Second" copy the highlighted entry of the focused list into their
// input line; "Compare" ends the dialog once both lines hold a name, and on a directory of
// the file list opens that directory instead.
//
// Data record: TCompareDialogRec, the two names.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "tv/file_dialog.h"

namespace tv {
class TInputLine;
class TListBox;
class TStringCollection;
}  // namespace tv

namespace compare {

// History lists of the two input lines.
constexpr uint8_t hlFirstFile = 120;
constexpr uint8_t hlSecondFile = 121;

// The longest name an input line takes, and a name of the data record.
constexpr int MaxCompareLineLen = 79;
constexpr std::size_t MaxCompareRecName = 80;
// Titles of configuration windows are listed up to this length.
constexpr std::size_t MaxConfigTitleLen = 40;

inline constexpr std::string_view msgInvalidCompareFiles = "Invalid compare files selected.";

struct TCompareDialogRec {
    std::string First;
    std::string Second;
};

// Whether a desktop view is a configuration editor window (exactly that type: the
// environment window, derived from it, is not one).
using TIsConfigWindow = std::function<bool(const tv::TView&)>;
// The program's test: exactly a configuration editor window.
bool IsConfigEditWindow(const tv::TView& view);

class TCompareDialog : public tv::TFileDialog {
public:
    // Lists the titles of the desktop's configuration windows (hidden ones too) and the
    // files of the machine's current directory.
    TCompareDialog(dos::Machine& machine, const TIsConfigWindow& isConfigWindow = IsConfigEditWindow);

    uint16_t DataSize() override;
    // rec is a TCompareDialogRec.
    void GetData(void* rec) override;
    void HandleEvent(tv::TEvent& event) override;
    void SetData(const void* rec) override;
    bool Valid(uint16_t command) override;

    // Owned by ConfigListBox.
    tv::TStringCollection* ConfigNames = nullptr;
    tv::TListBox* ConfigListBox = nullptr;
    tv::TInputLine* FirstLine = nullptr;
    tv::TInputLine* SecondLine = nullptr;

private:
    void CollectConfigNames(const TIsConfigWindow& isConfigWindow);
    // The focused entry of the selected list, as "First" and "Second" copy it into line.
    std::string CurrentEntry(const tv::TInputLine& line) const;
    bool FileListSelected() const;
    // After a refused Compare: opens the pattern or directory path names, if it is one.
    void OpenDirectory(const std::string& path);
};

}  // namespace compare
