// A whole dialog of controls: its data record in, keys, the record out; and the dialog
// stored and loaded again.

#include "tv/controls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "control_fixture.h"
#include "tv/desk_top.h"
#include "tv/dialog.h"
#include "tv/memory_stream.h"
#include "tv/stream.h"

namespace {

// The record's text array and the input line's limit both use this constant, so the 68 bytes
// reserved here stay equal to the bytes the input line moves.
constexpr int FlushLen = 67;

// The fields follow the order in which MakeGeneralDialog inserts its data controls, because the
// dialog moves its record control by control. Moving a field or an Insert call on its own would
// send values to the wrong control. Labels and buttons take no room in the record.
struct GeneralRec {
    uint16_t Video;
    uint16_t Modes;
    uint16_t AutoSave;
    uint16_t Backup;
    uint16_t EditorOpts;
    uint16_t BootOpts;
    uint8_t FlushCommand[FlushLen + 1];
};
// Six words are 12 bytes and the text field is 1 + 67 = 68, so 80 leaves no room for padding. The
// memcmp checks below rely on that.
static_assert(sizeof(GeneralRec) == 80);

// Stores a length byte followed by the characters, so the text may have at most FlushLen of them.
// The array is cleared first because the tests compare whole records, including the bytes behind
// the text.
void SetFlush(GeneralRec& rec, std::string_view text) {
    std::memset(rec.FlushCommand, 0, sizeof(rec.FlushCommand));
    rec.FlushCommand[0] = static_cast<uint8_t>(text.size());
    std::memcpy(rec.FlushCommand + 1, text.data(), text.size());
}

// Takes the length from byte 0 and ignores what lies behind the text; the zero tail is checked
// separately.
std::string Flush(const GeneralRec& rec) {
    return std::string(reinterpret_cast<const char*>(rec.FlushCommand + 1), rec.FlushCommand[0]);
}

// Each control is inserted before its label, since the label needs the pointer that Insert
// returns. The order of the controls fixes both the record layout and the path of the Tab key that
// the tests script.
std::unique_ptr<tv::TDialog> MakeGeneralDialog() {
    auto d = std::make_unique<tv::TDialog>(tv::TRect(0, 0, 72, 17), "General");
    d->Options |= tv::ofCentered;
    auto* video = d->Insert(
        std::make_unique<tv::TCheckBoxes>(tv::TRect(3, 3, 23, 5), tv::TClusterItems{"~4~3/50 Lines", "~C~heck Snow"}));
    video->HelpCtx = 336;
    d->Insert(std::make_unique<tv::TLabel>(tv::TRect(3, 2, 23, 3), "~V~ideo", video));
    auto* modes = d->Insert(std::make_unique<tv::TRadioButtons>(
        tv::TRect(3, 7, 23, 10), tv::TClusterItems{"~B~lack-White", "~M~ono", "~C~olor"}));
    modes->HelpCtx = 338;
    d->Insert(std::make_unique<tv::TLabel>(tv::TRect(3, 6, 23, 7), "~M~odes", modes));
    auto* save = d->Insert(std::make_unique<tv::TCheckBoxes>(tv::TRect(26, 3, 46, 6),
                                                             tv::TClusterItems{"~D~esktop", "~S~etup", "~E~ditor"}));
    d->Insert(std::make_unique<tv::TLabel>(tv::TRect(26, 2, 46, 3), "~A~utomatic Save", save));
    auto* backup = d->Insert(std::make_unique<tv::TCheckBoxes>(
        tv::TRect(26, 8, 46, 11), tv::TClusterItems{"~B~oot Files", "~E~ditor Files", "~L~ist Files"}));
    d->Insert(std::make_unique<tv::TLabel>(tv::TRect(26, 7, 46, 8), "~B~ackup Files", backup));
    auto* editor = d->Insert(
        std::make_unique<tv::TCheckBoxes>(tv::TRect(49, 3, 69, 5), tv::TClusterItems{"~A~uto Indent", "~U~ndo"}));
    d->Insert(std::make_unique<tv::TLabel>(tv::TRect(49, 2, 69, 3), "~E~ditor", editor));
    auto* boot = d->Insert(std::make_unique<tv::TCheckBoxes>(
        tv::TRect(49, 7, 69, 12),
        tv::TClusterItems{"~M~emorytest", "~D~etect Changes", "~C~ache flush", "~L~ist on Top", "~S~wap only"}));
    d->Insert(std::make_unique<tv::TLabel>(tv::TRect(49, 6, 69, 7), "~B~oot", boot));
    auto* flush = d->Insert(std::make_unique<tv::TInputLine>(tv::TRect(3, 12, 43, 13), FlushLen));
    d->Insert(std::make_unique<tv::TLabel>(tv::TRect(3, 11, 36, 12), "~F~lush Command", flush));
    // As the default button it is pressed by Enter even while the input line has the focus, which
    // is how the edit test ends the dialog.
    d->Insert(std::make_unique<tv::TButton>(tv::TRect(8, 14, 20, 16), "~O~k", tv::cmOK, tv::bfDefault));
    d->Insert(std::make_unique<tv::TButton>(tv::TRect(26, 14, 38, 16), "~C~ancel", tv::cmCancel, tv::bfNormal));
    // Leaves the focus on the Video boxes, so that a test's first Space toggles "43/50 Lines".
    d->SelectNext(false);
    return d;
}

// In a check box word, bit n belongs to item n: 0b10010 marks items 1 and 4, "Detect Changes" and
// "List on Top". A radio button word holds the index of the chosen item, so 2 is "Color".
GeneralRec StartRecord() {
    GeneralRec rec{};
    rec.Video = 0b01;
    rec.Modes = 2;
    rec.AutoSave = 0b011;
    rec.Backup = 0b100;
    rec.EditorOpts = 0b11;
    rec.BootOpts = 0b10010;
    SetFlush(rec, "C:\\DOS\\SMARTDRV.EXE /C");
    return rec;
}

class DialogDataTest : public ::testing::Test {
protected:
    tvtest::TestHarness<> h_{80, 25};
};

TEST_F(DialogDataTest, RecordFillsTheControlsAndTheEditsComeBack) {
    GeneralRec rec = StartRecord();
    std::unique_ptr<tv::TDialog> d = MakeGeneralDialog();
    EXPECT_EQ(d->DataSize(), sizeof(GeneralRec));

    auto& driver = h_.Driver();
    driver.PushKey(tv::kbSpace);  // Video: 43/50 lines off
    driver.PushKey(tv::kbTab);    // Modes
    driver.PushKey(tv::kbUp);     // Color -> Mono
    driver.PushKey(tv::kbTab);    // Automatic Save
    driver.PushKey(tv::kbTab);    // Backup
    // Two steps down go from "Boot Files" to "List Files", item 2. Its bit is the only one set in
    // 0b100, so Space turns the word into 0.
    driver.PushKey(tv::kbDown);
    driver.PushKey(tv::kbDown);
    driver.PushKey(tv::kbSpace);  // List Files off
    driver.PushKey(tv::kbAltF);   // the label focuses the flush line, all selected
    driver.PushText("D:\\FLUSH.EXE");
    driver.PushKey(tv::kbEnter);
    h_.App().Stepping = true;
    bool checkedScreen = false;
    // The hook runs when the loop has used up its input. If it stays uncalled, the scripted keys
    // alone ended the dialog.
    h_.App().WhileWaiting = [&] { checkedScreen = true; };
    const uint16_t ended = h_.App().ExecuteDialog(std::move(d), &rec);
    h_.App().Stepping = false;

    EXPECT_EQ(ended, tv::cmOK);
    EXPECT_FALSE(checkedScreen) << "Enter ended the dialog";
    EXPECT_EQ(rec.Video, 0b00);
    EXPECT_EQ(rec.Modes, 1);
    EXPECT_EQ(rec.AutoSave, 0b011);
    EXPECT_EQ(rec.Backup, 0b000);
    EXPECT_EQ(rec.EditorOpts, 0b11);
    EXPECT_EQ(rec.BootOpts, 0b10010);
    EXPECT_EQ(Flush(rec), "D:\\FLUSH.EXE");
    // The unused bytes of the text field are zero.
    for (int i = 1 + 12; i <= FlushLen; ++i) EXPECT_EQ(rec.FlushCommand[i], 0) << i;
}

TEST_F(DialogDataTest, ControlsShowTheRecord) {
    GeneralRec rec = StartRecord();
    std::unique_ptr<tv::TDialog> made = MakeGeneralDialog();
    made->SetData(&rec);
    tv::TDialog* d = tv::DeskTop->Insert(std::move(made));
    h_.App().Present();
    const tv::TPoint o = d->MakeGlobal(tv::TPoint(0, 0));
    EXPECT_EQ(h_.Text(o.X + 3, o.Y + 3, 18), " [X] 43/50 Lines  ");
    EXPECT_EQ(h_.Text(o.X + 3, o.Y + 9, 12), " (\x07) Color  ");
    EXPECT_EQ(h_.Text(o.X + 49, o.Y + 8, 21), " [X] Detect Changes  ");
    EXPECT_EQ(h_.Text(o.X + 3, o.Y + 12, 25), " C:\\DOS\\SMARTDRV.EXE /C  ");
    // Help contexts: the focused Video boxes give 336.
    EXPECT_EQ(h_.App().GetHelpCtx(), 336);
}

TEST_F(DialogDataTest, CancelLeavesTheRecordAsItWas) {
    GeneralRec rec = StartRecord();
    const GeneralRec before = rec;
    // Changes the Video boxes first, so that there is an edit for Esc to throw away.
    h_.Driver().PushKey(tv::kbSpace);
    h_.Driver().PushKey(tv::kbEsc);
    h_.App().Stepping = true;
    EXPECT_EQ(h_.App().ExecuteDialog(MakeGeneralDialog(), &rec), tv::cmCancel);
    h_.App().Stepping = false;
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof(rec)), 0);
}

TEST_F(DialogDataTest, StoredDialogComesBackWithItsDataAndLinks) {
    // The stream can build only registered types, and the dialog holds views from all three
    // groups.
    tv::RegisterViews();
    tv::RegisterWindows();
    tv::RegisterControls();
    GeneralRec rec = StartRecord();
    std::unique_ptr<tv::TDialog> d = MakeGeneralDialog();
    d->SetData(&rec);
    tv::TMemoryStream s;
    s.Put(d.get());
    ASSERT_TRUE(s.Ok());
    s.Seek(0);
    std::unique_ptr<tv::TDialog> loaded = s.GetAs<tv::TDialog>();
    ASSERT_TRUE(s.Ok());
    ASSERT_NE(loaded, nullptr);
    GeneralRec back{};
    ASSERT_EQ(loaded->DataSize(), sizeof(back));
    loaded->GetData(&back);
    EXPECT_EQ(std::memcmp(&rec, &back, sizeof(rec)), 0);
    // A label points to a sibling control. After loading, that pointer must lead to the control
    // inside the new dialog, not to the one in the dialog that was stored. There are seven labels,
    // one for each data control.
    int labels = 0;
    for (tv::TView* v : loaded->Subviews()) {
        if (auto* label = dynamic_cast<tv::TLabel*>(v)) {
            ++labels;
            ASSERT_NE(label->Link, nullptr) << label->Text;
            EXPECT_EQ(label->Link->Owner, loaded.get());
        }
    }
    EXPECT_EQ(labels, 7);
}

TEST(ControlStreams, EveryTruncatedImageLoadsSafelyAndReportsTheShortRead) {
    tv::RegisterViews();
    tv::RegisterControls();
    std::vector<std::unique_ptr<tv::TView>> controls;
    controls.push_back(std::make_unique<tv::TButton>(tv::TRect(1, 1, 13, 3), "~O~k", tv::cmOK, tv::bfDefault));
    auto line = std::make_unique<tv::TInputLine>(tv::TRect(1, 1, 20, 2), 30);
    line->SetText("C:\\DOS\\SMARTDRV.EXE /C");
    controls.push_back(std::move(line));
    controls.push_back(std::make_unique<tv::TStaticText>(tv::TRect(1, 1, 20, 3), "Now Comparing..."));
    controls.push_back(std::make_unique<tv::TCheckBoxes>(tv::TRect(1, 1, 20, 3), tv::TClusterItems{"~A~", "~B~"}));
    controls.push_back(std::make_unique<tv::TRadioButtons>(tv::TRect(1, 1, 20, 3), tv::TClusterItems{"~C~", "~D~"}));
    for (const auto& control : controls) {
        tv::TMemoryStream full;
        full.Put(control.get());
        ASSERT_TRUE(full.Ok());
        const std::vector<uint8_t>& bytes = full.Data();
        // Tries each proper prefix of the image, from the empty one up to one byte short, so a cut
        // falls inside each stored field as well as between fields.
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            tv::TMemoryStream s(bytes.data(), cut);
            // Owning the result destroys whatever a short read produced, so destruction after a
            // failed load is exercised too.
            std::unique_ptr<tv::TStreamable> object = s.Get();
            EXPECT_FALSE(s.Ok()) << control->StreamType() << " cut at " << cut;
        }
        // The uncut image must load, which shows that the failures above come from the cut and not
        // from the image.
        tv::TMemoryStream whole(bytes);
        EXPECT_NE(whole.Get(), nullptr);
        EXPECT_TRUE(whole.Ok());
    }
}

}  // namespace
