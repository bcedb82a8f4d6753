/*
 * Drives check boxes and radio buttons with keys, mouse clicks, data transfer and streams, and
 * checks what they draw and hold. Both kinds keep a 16-bit value and a focused item, Sel. In check
 * boxes bit i of the value marks item i, and moving the focus leaves it alone; in radio buttons
 * the value is the index of the pressed item, and the arrow keys move both. The fixture's tests
 * share the dialog built by SetUp, where saves_ starts with the focus; the data and stream tests
 * use clusters that stand alone.
 */
#include "tv/cluster.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "control_fixture.h"
#include "tv/memory_stream.h"
#include "tv/stream.h"
#include "tv/stream_types.h"

namespace {

using tvtest::ControlTest;
using tvtest::DialogColor;

constexpr uint16_t hcMemoryTest = 349;

uint16_t ValueOf(tv::TCluster* cluster) {
    uint16_t value = 0;
    // GetData writes into the two bytes of value, so a different DataSize would mean an overrun or
    // a half-filled word.
    EXPECT_EQ(cluster->DataSize(), 2);
    cluster->GetData(&value);
    return value;
}

class ClusterTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        saves_ = Add(std::make_unique<tv::TCheckBoxes>(
            tv::TRect(26, 3, 46, 6), tv::NewSItem("~D~esktop", tv::NewSItem("~S~etup", tv::NewSItem("~E~ditor")))));
        modes_ = Add(std::make_unique<tv::TRadioButtons>(tv::TRect(3, 7, 23, 10),
                                                         tv::TClusterItems{"~B~lack-White", "~M~ono", "~C~olor"}));
        input_ = Add(std::make_unique<tv::TInputLine>(tv::TRect(3, 12, 43, 13), 67));
        button_ = Add(std::make_unique<tv::TButton>(tv::TRect(8, 14, 20, 16), "~O~k", tv::cmOK, tv::bfDefault));
        saves_->Select();
        h_.App().Present();
    }
    tv::TCheckBoxes* saves_ = nullptr;
    tv::TRadioButtons* modes_ = nullptr;
    tv::TInputLine* input_ = nullptr;
    tv::TButton* button_ = nullptr;
};

TEST_F(ClusterTest, CheckBoxesDrawMarksAndTheFocusedItem) {
    const uint16_t value = 0b101;
    saves_->SetData(&value);
    h_.App().Present();
    EXPECT_EQ(Shown(saves_, 0, 0, 20), " [X] Desktop        ");
    EXPECT_EQ(Shown(saves_, 0, 1, 20), " [ ] Setup          ");
    EXPECT_EQ(Shown(saves_, 0, 2, 20), " [X] Editor         ");
    // Column 1 is the bracket, column 5 the hot letter and column 6 the rest of the label. The
    // focused item has colour 17 against 16, while the hot letter stays 18 in both.
    EXPECT_EQ(AttrOf(saves_, 1, 0), DialogColor(17));
    EXPECT_EQ(AttrOf(saves_, 5, 0), DialogColor(18));
    EXPECT_EQ(AttrOf(saves_, 6, 0), DialogColor(17));
    EXPECT_EQ(AttrOf(saves_, 1, 1), DialogColor(16));
    EXPECT_EQ(AttrOf(saves_, 5, 1), DialogColor(18));
    EXPECT_EQ(AttrOf(saves_, 6, 1), DialogColor(16));
    EXPECT_EQ(h_.Driver().CursorX(), At(saves_, 2).X);
    EXPECT_EQ(h_.Driver().CursorY(), At(saves_, 2).Y);
    // Unfocused, no item is highlighted.
    input_->Select();
    h_.App().Present();
    EXPECT_EQ(AttrOf(saves_, 1, 0), DialogColor(16));
}

TEST_F(ClusterTest, RadioButtonsDrawTheBulletOnTheValue) {
    const uint16_t value = 2;
    modes_->SetData(&value);
    h_.App().Present();
    EXPECT_EQ(Shown(modes_, 0, 0, 18), " ( ) Black-White  ");
    EXPECT_EQ(Shown(modes_, 0, 2, 18), " (\x07) Color        ");
    EXPECT_EQ(modes_->Sel, 2) << "the focus goes with the value";
}

TEST_F(ClusterTest, ArrowsMoveAndWrapSpaceTogglesTheFocusedBox) {
    h_.Press(tv::kbSpace);
    EXPECT_EQ(ValueOf(saves_), 0b001);
    h_.Press(tv::kbDown);
    h_.Press(tv::kbSpace);
    EXPECT_EQ(ValueOf(saves_), 0b011);
    // From item 1 the first Up reaches item 0 and the second wraps to item 2.
    h_.Press(tv::kbUp);
    h_.Press(tv::kbUp);
    EXPECT_EQ(saves_->Sel, 2) << "Up from the first item wraps to the last";
    h_.Press(tv::kbSpace);
    EXPECT_EQ(ValueOf(saves_), 0b111);
    h_.Press(tv::kbSpace);
    EXPECT_EQ(ValueOf(saves_), 0b011);
    h_.Press(tv::kbDown);
    EXPECT_EQ(saves_->Sel, 0);
}

TEST_F(ClusterTest, MovingTheFocusInRadioButtonsMovesThePress) {
    modes_->Select();
    h_.Press(tv::kbDown);
    EXPECT_EQ(ValueOf(modes_), 1);
    h_.Press(tv::kbDown);
    h_.Press(tv::kbDown);
    EXPECT_EQ(ValueOf(modes_), 0);
    h_.Press(tv::kbUp);
    EXPECT_EQ(ValueOf(modes_), 2);
}

TEST_F(ClusterTest, HotLetters) {
    // Alt+letter from anywhere focuses the cluster and takes the item.
    input_->Select();
    h_.Press(tv::kbAltM);
    EXPECT_TRUE(modes_->GetState(tv::sfFocused));
    EXPECT_EQ(ValueOf(modes_), 1);
    // The plain letter while the cluster has the focus.
    h_.Type("c");
    EXPECT_EQ(ValueOf(modes_), 2);
    // The plain letter of another cluster while a button has the focus.
    button_->Select();
    h_.Type("e");
    EXPECT_TRUE(saves_->GetState(tv::sfFocused));
    EXPECT_EQ(ValueOf(saves_), 0b100);
    EXPECT_EQ(saves_->Sel, 2);
    // Not while an input line takes the characters.
    input_->Select();
    // This is also the hot letter of ~D~esktop, but here it has to become text.
    h_.Type("d");
    EXPECT_EQ(ValueOf(saves_), 0b100);
    EXPECT_EQ(input_->Data, "d");
}

TEST_F(ClusterTest, MouseTogglesTheItemUnderIt) {
    input_->Select();
    ClickOn(saves_, 7, 1);
    EXPECT_TRUE(saves_->GetState(tv::sfFocused));
    EXPECT_EQ(ValueOf(saves_), 0b010);
    ClickOn(saves_, 1, 1);
    EXPECT_EQ(ValueOf(saves_), 0b000);
    ClickOn(modes_, 3, 2);
    EXPECT_EQ(ValueOf(modes_), 2);
    // Released on another item: nothing is taken.
    tv::TPoint p = At(saves_, 3, 0);
    // Pressed on item 0 and released on item 2; neither bit may change. All three events are
    // queued before Process.
    h_.Driver().PushMouseDown(p.X, p.Y);
    h_.Driver().PushMouseMove(p.X, p.Y + 2);
    h_.Driver().PushMouseUp(p.X, p.Y + 2);
    h_.Process();
    EXPECT_EQ(ValueOf(saves_), 0b000);
}

TEST_F(ClusterTest, ItemsFillColumnsAsTallAsTheView) {
    auto* wide = Add(std::make_unique<tv::TCheckBoxes>(
        tv::TRect(3, 16, 58, 18), tv::TClusterItems{"~A~lpha", "~B~e", "~C~harlie", "~D~", "~E~cho"}));
    wide->Select();
    h_.App().Present();
    // The second column starts six cells after the widest text of the first.
    EXPECT_EQ(Shown(wide, 0, 0, 30), " [ ] Alpha  [ ] Charlie  [ ] E");
    EXPECT_EQ(Shown(wide, 0, 1, 30), " [ ] Be     [ ] D             ");
    // Two rows put the items in columns 0 1, 2 3 and 4. Right adds 2; from 4 it starts the second
    // row at 1, and from 3, where 5 is no item, it returns to 0. Left from 0 or from 1 goes to 4.
    const std::vector<std::pair<uint16_t, int>> moves = {
        {tv::kbRight, 2}, {tv::kbRight, 4}, {tv::kbRight, 1}, {tv::kbRight, 3}, {tv::kbRight, 0}, {tv::kbLeft, 4},
        {tv::kbLeft, 2},  {tv::kbLeft, 0},  {tv::kbDown, 1},  {tv::kbLeft, 4},  {tv::kbDown, 0},
    };
    for (auto [key, sel] : moves) {
        h_.Press(key);
        EXPECT_EQ(wide->Sel, sel);
    }
    // The columns start at 0, 5 + 6 = 11 and 11 + 7 + 6 = 24. Cell 15 in row 1 is thus item 1 * 2
    // + 1 = 3, bit 3; cell 27 would be item 5, which does not exist.
    ClickOn(wide, 15, 1);
    EXPECT_EQ(ValueOf(wide), 0b01000);
    ClickOn(wide, 27, 1);
    EXPECT_EQ(ValueOf(wide), 0b01000) << "no item below the last one";
}

TEST_F(ClusterTest, HelpContextIsTheFirstItemsPlusTheFocusedIndex) {
    auto* boot = Add(std::make_unique<tv::TCheckBoxes>(
        tv::TRect(49, 7, 69, 12),
        tv::TClusterItems{"~M~emorytest", "~D~etect Changes", "~C~ache flush", "~L~ist on Top", "~S~wap only"}));
    boot->HelpCtx = hcMemoryTest;
    boot->Select();
    EXPECT_EQ(h_.App().GetHelpCtx(), hcMemoryTest);
    h_.Press(tv::kbDown);
    h_.Press(tv::kbDown);
    EXPECT_EQ(boot->GetHelpCtx(), hcMemoryTest + 2);
    EXPECT_EQ(h_.App().GetHelpCtx(), hcMemoryTest + 2);
    // Without a context of its own the cluster leaves it to the dialog.
    dialog_->HelpCtx = 263;
    saves_->Select();
    h_.Press(tv::kbDown);
    // Sel is 1 here, yet it is not added: hcNoContext + 1 would hide the dialog's 263 behind an
    // unrelated context.
    EXPECT_EQ(saves_->GetHelpCtx(), tv::hcNoContext);
    EXPECT_EQ(h_.App().GetHelpCtx(), 263);
}

TEST_F(ClusterTest, DisabledItemsAreDimmedAndSkipped) {
    // The first argument is a mask of items, so 0b010 disables Setup alone.
    saves_->SetButtonState(0b010, false);
    h_.App().Present();
    EXPECT_EQ(AttrOf(saves_, 6, 1), DialogColor(31));
    h_.Press(tv::kbDown);
    EXPECT_EQ(saves_->Sel, 2);
    h_.Type("s");
    EXPECT_EQ(ValueOf(saves_), 0);
    // With every item disabled the cluster cannot take the focus.
    saves_->SetButtonState(0b101, false);
    input_->Select();
    // Setup is still disabled from the first call, so no item is left. Back from input_ comes
    // modes_ and then saves_, which must be passed over.
    h_.Press(tv::kbShiftTab);
    h_.Press(tv::kbShiftTab);
    EXPECT_FALSE(saves_->GetState(tv::sfFocused));
}

TEST(ClusterData, ValueIsALittleEndianWordAndRadioSelFollowsIt) {
    tv::TCheckBoxes boxes(tv::TRect(0, 0, 20, 2), {"~A~", "~B~"});
    // The low byte comes first: 0x03, 0x80 is 0x8003. Bit 15 has no item here, yet GetData must
    // give it back.
    const std::array<uint8_t, 2> in{0x03, 0x80};
    boxes.SetData(in.data());
    EXPECT_EQ(boxes.Value, 0x8003);
    EXPECT_TRUE(boxes.Mark(0));
    EXPECT_TRUE(boxes.Mark(1));
    std::array<uint8_t, 2> out{};
    boxes.GetData(out.data());
    EXPECT_EQ(out, in);

    tv::TRadioButtons radio(tv::TRect(0, 0, 20, 3), {"~A~", "~B~", "~C~"});
    // Three items end at index 2. The value 9 is kept as given, while Sel is held at the last
    // item.
    const uint16_t outOfRange = 9;
    radio.SetData(&outOfRange);
    EXPECT_EQ(radio.Value, 9);
    EXPECT_EQ(radio.Sel, 2) << "the focus stays on an item";
}

TEST(ClusterStream, RoundTripKeepsItemsValueAndSelection) {
    tv::TRadioButtons original(tv::TRect(3, 10, 25, 12), {"C~u~rsor position", "~B~egin of Text"});
    original.Value = 1;
    original.Sel = 1;
    original.HelpCtx = 338;
    tv::TMemoryStream s;
    original.Store(s);
    s.Seek(0);
    tv::TRadioButtons loaded(s);
    EXPECT_TRUE(s.Ok());
    EXPECT_EQ(loaded.Strings, original.Strings);
    EXPECT_EQ(loaded.Value, 1);
    EXPECT_EQ(loaded.Sel, 1);
    // 338 plus the focused index 1.
    EXPECT_EQ(loaded.GetHelpCtx(), 339);
    EXPECT_EQ(loaded.StreamType(), tv::otRadioButtons);

    // A count larger than the rest of the stream is an error, not a huge loop.
    std::vector<uint8_t> bytes = s.Data();
    // The stream ends with a two-byte count and the two strings, each a length byte and its text:
    // 1 + 17 and 1 + 15 bytes. The count thus starts 36 bytes before the end.
    const size_t countAt = bytes.size() - 2 - (1 + 17) - (1 + 15);
    bytes[countAt] = 0xFF;
    bytes[countAt + 1] = 0xFF;
    tv::TMemoryStream bad(bytes);
    tv::TCheckBoxes broken(bad);
    EXPECT_FALSE(bad.Ok());
    EXPECT_TRUE(broken.Strings.empty());
}

}  // namespace
