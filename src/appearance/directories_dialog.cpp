// The Directories options dialog and its command.

#include "appearance/directories_dialog.h"

#include <initializer_list>
#include <string_view>

#include "appearance/dialog_records.h"
#include "commands/commands.h"
#include "store/file_location.h"
#include "store/setup_options.h"
#include "store/store_host.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"

namespace appearance {

using namespace commands;

namespace {

// One directory line at row y: the line, its label above it, its history button beside it.
tv::TInputLine* InsertDirectoryLine(tv::TDialog& dialog, int y, std::string_view label, uint16_t helpCtx,
                                    uint8_t historyId) {
    auto* line = dialog.Insert(
        std::make_unique<tv::TInputLine>(tv::TRect(3, y, 33, y + 1), static_cast<int>(store::MaxSettingLength)));
    line->HelpCtx = helpCtx;
    dialog.Insert(std::make_unique<tv::TLabel>(tv::TRect(3, y - 1, 33, y), label, line));
    dialog.Insert(std::make_unique<tv::THistory>(tv::TRect(33, y, 36, y + 1), line, historyId));
    return line;
}

// Main, list and boot directory in this order; the first that fails decides.
bool AllExist(dos::Machine& machine, const TDirectoriesRec& rec) {
    for (const TSettingField* dir : {&rec.MainDir, &rec.ListDir, &rec.BootDir}) {
        if (!store::DirExists(machine, dir->Get())) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<tv::TDialog> TDirectoriesDialog() {
    // "Directorys" is the program's own title, kept as it stands.
    auto dialog = std::make_unique<tv::TDialog>(tv::TRect(0, 0, 39, 14), "Directorys");
    dialog->Options |= tv::ofCentered;
    dialog->HelpCtx = hcDirectories;

    InsertDirectoryLine(*dialog, 3, "~M~ain File", hcMainDir, hiMainDir);
    InsertDirectoryLine(*dialog, 6, "~L~ist Files", hcListDir, hiListDir);
    InsertDirectoryLine(*dialog, 9, "~B~oot Files", hcBootDir, hiBootDir);

    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(5, 11, 17, 13), "~O~k", tv::cmOK, tv::bfDefault));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(23, 11, 35, 13), "~C~ancel", tv::cmCancel, tv::bfNormal));
    // From the last button round to the first control.
    dialog->SelectNext(false);
    return dialog;
}

uint16_t DirectoriesOptions(store::TStoreHost& host, store::TSetupOptions& options) {
    TDirectoriesRec rec = GetDirectoriesRec(options);
    const uint16_t ended = host.ExecuteDialog(TDirectoriesDialog(), &rec);
    if (ended != tv::cmOK) return ended;
    if (AllExist(host.Machine(), rec)) {
        SetDirectoriesRec(options, rec);
    } else {
        host.ErrorBox(NoSuchDirectoryText);
    }
    return ended;
}

}  // namespace appearance
