/*
 * Checks that the option records match the data layout of the dialogs that edit them. Options are
 * turned into a record, the record goes into the controls and out again as raw bytes, and the
 * result is stored in a fresh options object. The controls' insertion order has to equal the order
 * of the record's fields, because the dialog moves the data control by control.
 */
#include "appearance/dialog_records.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/input_line.h"

namespace appearance {
namespace {

using namespace store;

// The controls that carry data, in the dialogs' insertion order.
std::unique_ptr<tv::TDialog> GeneralControls() {
    auto dialog = std::make_unique<tv::TDialog>(tv::TRect(0, 0, 72, 17), "General");
    dialog->Insert(
        std::make_unique<tv::TCheckBoxes>(tv::TRect(3, 3, 23, 5), tv::TClusterItems{"~4~3/50 Lines", "~C~heck Snow"}));
    dialog->Insert(std::make_unique<tv::TRadioButtons>(tv::TRect(3, 7, 23, 10),
                                                       tv::TClusterItems{"~B~lack-White", "~M~ono", "~C~olor"}));
    dialog->Insert(std::make_unique<tv::TCheckBoxes>(tv::TRect(26, 3, 46, 6),
                                                     tv::TClusterItems{"~D~esktop", "~S~etup", "~E~ditor"}));
    dialog->Insert(std::make_unique<tv::TCheckBoxes>(
        tv::TRect(26, 8, 46, 11), tv::TClusterItems{"~B~oot Files", "~E~ditor Files", "~L~ist Files"}));
    dialog->Insert(
        std::make_unique<tv::TCheckBoxes>(tv::TRect(49, 3, 69, 5), tv::TClusterItems{"~A~uto Indent", "~U~ndo"}));
    dialog->Insert(std::make_unique<tv::TCheckBoxes>(
        tv::TRect(49, 7, 69, 12),
        tv::TClusterItems{"~M~emorytest", "~D~etect Changes", "~C~ache flush", "~L~ist on Top", "~S~wap only"}));
    dialog->Insert(std::make_unique<tv::TInputLine>(tv::TRect(3, 12, 43, 13), static_cast<int>(MaxSettingLength)));
    return dialog;
}

TEST(DialogRecords, GeneralRecordFitsTheDialogsControls) {
    TSetupOptions options;
    options.Modes = omMono;
    options.BootOpts = boCacheFlush | boSwapOnly;
    options.FlushCommand = "C:\\CACHE\\FLUSH.EXE";
    const TGeneralRec rec = GetGeneralRec(options);

    auto dialog = GeneralControls();
    // The test must stop here on a mismatch: SetData and GetData are given no size, so a larger
    // dialog would read and write past the record.
    ASSERT_EQ(dialog->DataSize(), sizeof(TGeneralRec));
    dialog->SetData(&rec);
    TGeneralRec back;
    dialog->GetData(&back);
    // Compares the whole record, including any bytes behind the end of the command text.
    EXPECT_EQ(std::memcmp(&back, &rec, sizeof rec), 0);

    TSetupOptions copy;
    SetGeneralRec(copy, back);
    EXPECT_EQ(copy.Modes, omMono);
    EXPECT_EQ(copy.BootOpts, boCacheFlush | boSwapOnly);
    EXPECT_EQ(copy.FlushCommand, options.FlushCommand);
    // Video and Backup were not set above, so the round trip must keep their defaults.
    EXPECT_EQ(copy.Video, options.Video);
    EXPECT_EQ(copy.Backup, options.Backup);
}

TEST(DialogRecords, DirectoriesRecordFitsThreeInputLines) {
    TSetupOptions options;
    options.MainDir = "C:\\KELVA\\";
    options.ListDir = "";
    // Three characters longer than the 67 that an input line holds.
    options.BootDir = std::string(70, 'D');
    const TDirectoriesRec rec = GetDirectoriesRec(options);

    tv::TDialog dialog(tv::TRect(0, 0, 39, 14), "Directorys");
    // The lines go in from top to bottom as main, list and boot directory, matching the record.
    for (int y : {3, 6, 9})
        dialog.Insert(std::make_unique<tv::TInputLine>(tv::TRect(3, y, 33, y + 1), static_cast<int>(MaxSettingLength)));
    ASSERT_EQ(dialog.DataSize(), sizeof(TDirectoriesRec));
    dialog.SetData(&rec);
    TDirectoriesRec back;
    dialog.GetData(&back);

    TSetupOptions copy;
    SetDirectoriesRec(copy, back);
    EXPECT_EQ(copy.MainDir, "C:\\KELVA\\");
    EXPECT_EQ(copy.ListDir, "");
    // The 70 characters come back cut to 67, and the cut raises no error.
    EXPECT_EQ(copy.BootDir, std::string(67, 'D'));
}

}  // namespace
}  // namespace appearance
