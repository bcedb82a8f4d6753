/*
 * Builds the About box and puts the program's fixed texts on the screen. The About box is a dialog
 * of its own, run through the application's ExecuteDialog, while the other two texts go straight
 * to the stock message box.
 */
#include "app/info_commands.h"

#include "app/config_app.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/message_box.h"
#include "tv/static_text.h"

namespace app {

std::unique_ptr<tv::TDialog> MakeAboutDialog() {
    auto dialog = std::make_unique<tv::TDialog>(tv::TRect(0, 0, 69, 22), "About");
    dialog->Options |= tv::ofCentered;
    dialog->Insert(std::make_unique<tv::TStaticText>(tv::TRect(3, 2, 67, 8), AboutAuthorText));
    dialog->Insert(std::make_unique<tv::TStaticText>(tv::TRect(3, 9, 67, 13), AboutAppealText));
    dialog->Insert(std::make_unique<tv::TStaticText>(tv::TRect(3, 13, 67, 14), AboutAppealEnd));
    dialog->Insert(std::make_unique<tv::TStaticText>(tv::TRect(3, 15, 67, 18), AboutToolsText));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(30, 19, 40, 21), "Ok", tv::cmOK, tv::bfDefault));
    // Moves the selection once the views are in; static texts cannot take it, so it lands on the
    // Ok button.
    dialog->SelectNext(false);
    return dialog;
}

void TConfigApp::About() { ExecuteDialog(MakeAboutDialog(), nullptr); }

void TConfigApp::Version() { tv::MessageBox(VersionText, tv::mfInformation | tv::mfOKButton); }

void TConfigApp::ChangeAll() { tv::MessageBox(ChangeAllText, tv::mfInformation | tv::mfOKButton); }

}  // namespace app
