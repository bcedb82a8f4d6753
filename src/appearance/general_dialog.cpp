// The General options dialog and its command.

#include "appearance/general_dialog.h"

#include <initializer_list>
#include <string_view>

#include "appearance/dialog_records.h"
#include "commands/commands.h"
#include "store/setup_options.h"
#include "store/store_host.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/label.h"

namespace appearance {

using namespace commands;

namespace {

// A cluster with its label above it; the record takes the clusters' words in this order.
void InsertCluster(tv::TDialog& dialog, std::unique_ptr<tv::TCluster> cluster, uint16_t helpCtx,
                   const tv::TRect& labelBounds, std::string_view label) {
    cluster->HelpCtx = helpCtx;
    tv::TCluster* inserted = dialog.Insert(std::move(cluster));
    dialog.Insert(std::make_unique<tv::TLabel>(labelBounds, label, inserted));
}

std::unique_ptr<tv::TCheckBoxes> CheckBoxes(const tv::TRect& bounds, tv::TClusterItems items) {
    return std::make_unique<tv::TCheckBoxes>(bounds, items);
}

void RunIfSet(const std::function<void()>& apply) {
    if (apply) apply();
}

}  // namespace

std::unique_ptr<tv::TDialog> TGeneralDialog() {
    auto dialog = std::make_unique<tv::TDialog>(tv::TRect(0, 0, 72, 17), "General");
    dialog->Options |= tv::ofCentered;
    dialog->HelpCtx = hcGeneralOptions;

    InsertCluster(*dialog, CheckBoxes({3, 3, 23, 5}, {"~4~3/50 Lines", "~C~heck Snow"}), hcLines4350, {3, 2, 23, 3},
                  "~V~ideo");
    InsertCluster(*dialog,
                  std::make_unique<tv::TRadioButtons>(tv::TRect(3, 7, 23, 10),
                                                      tv::TClusterItems{"~B~lack-White", "~M~ono", "~C~olor"}),
                  hcBlackWhite, {3, 6, 23, 7}, "~M~odes");
    InsertCluster(*dialog, CheckBoxes({26, 3, 46, 6}, {"~D~esktop", "~S~etup", "~E~ditor"}), hcAutoSaveDesktop,
                  {26, 2, 46, 3}, "~A~utomatic Save");
    InsertCluster(*dialog, CheckBoxes({26, 8, 46, 11}, {"~B~oot Files", "~E~ditor Files", "~L~ist Files"}),
                  hcBakBootFiles, {26, 7, 46, 8}, "~B~ackup Files");
    InsertCluster(*dialog, CheckBoxes({49, 3, 69, 5}, {"~A~uto Indent", "~U~ndo"}), hcAutoIndent, {49, 2, 69, 3},
                  "~E~ditor");
    InsertCluster(*dialog,
                  CheckBoxes({49, 7, 69, 12},
                             {"~M~emorytest", "~D~etect Changes", "~C~ache flush", "~L~ist on Top", "~S~wap only"}),
                  hcMemoryTest, {49, 6, 69, 7}, "~B~oot");

    auto* flush = dialog->Insert(
        std::make_unique<tv::TInputLine>(tv::TRect(3, 12, 43, 13), static_cast<int>(store::MaxSettingLength)));
    flush->HelpCtx = hcFlushCommand;
    dialog->Insert(std::make_unique<tv::TLabel>(tv::TRect(3, 11, 36, 12), "~F~lush Command", flush));
    dialog->Insert(std::make_unique<tv::THistory>(tv::TRect(43, 12, 46, 13), flush, hiFlushCommand));

    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(8, 14, 20, 16), "~O~k", tv::cmOK, tv::bfDefault));
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(26, 14, 38, 16), "~C~ancel", tv::cmCancel, tv::bfNormal));
    // From the last button round to the first control.
    dialog->SelectNext(false);
    return dialog;
}

uint16_t GeneralOptions(store::TStoreHost& host, store::TSetupOptions& options, const TOptionAppliers& apply) {
    TGeneralRec rec = GetGeneralRec(options);
    const uint16_t ended = host.ExecuteDialog(TGeneralDialog(), &rec);
    if (ended != tv::cmOK) return ended;
    SetGeneralRec(options, rec);
    RunIfSet(apply.ApplyVideoOptions);
    RunIfSet(apply.ApplyBackupOption);
    RunIfSet(apply.ApplyEditorOptions);
    return ended;
}

}  // namespace appearance
