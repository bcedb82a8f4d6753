#pragma once

// The change-directory dialog: a directory name line with its history and the directory
// tree. Chdir shows the tree at the focused entry, Revert at the current directory again;
// OK changes the machine's current directory (and drive) to the name line's directory.
// The dialog has no data record.

#include <cstdint>

#include "tv/dialog.h"
#include "tv/dir_list_box.h"

namespace dos {
class Machine;
}

namespace tv {

class TButton;
class TInputLine;

// Options.
constexpr uint16_t cdNormal = 0x0000;
constexpr uint16_t cdNoLoadDir = 0x0001;  // leave the tree empty until SetUpDialog
constexpr uint16_t cdHelpButton = 0x0002;

// Command of the Revert button.
constexpr uint16_t cmRevert = 805;

class TChDirDialog : public TDialog {
public:
    TChDirDialog(uint16_t options, uint8_t historyId, dos::Machine& machine);

    void HandleEvent(TEvent& event) override;
    // OK changes the directory; "Invalid drive or directory." keeps the dialog open.
    bool Valid(uint16_t command) override;

    uint16_t DataSize() override { return 0; }
    void GetData(void*) override {}
    void SetData(const void*) override {}

    // Shows the machine's current directory in the name line and the tree.
    virtual void SetUpDialog();

    TInputLine* DirInput = nullptr;
    TDirListBox* DirList = nullptr;
    TButton* OkButton = nullptr;
    TButton* ChDirButton = nullptr;
    dos::Machine& DosMachine;

private:
    void ShowDirectory(std::string dir);
};

}  // namespace tv
