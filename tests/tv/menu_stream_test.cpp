// Stream images of the menu bar, the menu box and the status line.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "tv/memory_stream.h"
#include "tv/menus.h"
#include "tv/stream.h"

namespace {

using namespace tv;

// Three levels deep: the bar, the File box and the More box. The help contexts 0xFF02 and 0xFF08
// have the top bit set, so a field read back as a signed 16-bit value would not compare equal.
TMenu Nested() {
    return TMenu{
        NewSubMenu("~F~ile", 271,
                   {
                       NewItem("~O~pen...", "F3", kbF3, 31, 0xFF02),
                       NewLine(),
                       NewSubMenu("~M~ore", 5, {NewItem("~D~eep", "", kbNoKey, 40, 6)}),
                   }),
        NewItem("~Q~uit", "Alt+X", kbAltX, cmQuit, 0xFF08),
    };
}

class MenuStreamTest : public ::testing::Test {
protected:
    // The constructor runs again for each test of the fixture, so RegisterMenus must stand being
    // called repeatedly in one process.
    MenuStreamTest() { RegisterMenus(); }
};

TEST_F(MenuStreamTest, BarRoundTripKeepsTheWholeTree) {
    TMenu menu = Nested();
    // A new menu takes its first item that is not a line as default, so the second item is set
    // here; otherwise a default lost in the stream would go unnoticed.
    menu.Default = menu.At(1);
    TMenuBar bar(TRect(0, 0, 80, 25), std::move(menu));
    TMemoryStream out;
    out.Put(&bar);
    ASSERT_TRUE(out.Ok());

    TMemoryStream in(out.Data());
    std::unique_ptr<TMenuBar> back = in.GetAs<TMenuBar>();
    ASSERT_TRUE(in.Ok());
    ASSERT_NE(back, nullptr);
    // The bar was given 25 rows and keeps only the top one.
    EXPECT_EQ(back->GetBounds(), TRect(0, 0, 80, 1));
    ASSERT_NE(back->Menu, nullptr);
    const TMenu& m = *back->Menu;
    ASSERT_EQ(m.Count(), 2);
    EXPECT_EQ(m.Default, m.At(1));
    const TMenu& file = *m.At(0)->SubMenu;
    ASSERT_EQ(file.Count(), 3);
    EXPECT_EQ(file.At(0)->Name, "~O~pen...");
    EXPECT_EQ(file.At(0)->Param, "F3");
    EXPECT_EQ(file.At(0)->KeyCode, kbF3);
    EXPECT_EQ(file.At(0)->Command, 31);
    EXPECT_EQ(file.At(0)->HelpCtx, 0xFF02);
    EXPECT_TRUE(file.At(1)->IsLine());
    ASSERT_TRUE(file.At(2)->HasSubMenu());
    EXPECT_EQ(file.At(2)->SubMenu->At(0)->Name, "~D~eep");
    EXPECT_EQ(m.At(1)->Command, cmQuit);
    EXPECT_EQ(m.FindByKey(kbAltX), m.At(1));
}

TEST_F(MenuStreamTest, StatusLineRoundTripKeepsDefinitions) {
    TStatusLine line(TRect(0, 0, 80, 25), {TStatusDef(0, 255, {{"~F1~ Help", kbF1, cmHelp}}).Append(StdStatusKeys()),
                                           TStatusDef(262, 269, {{"~Ins~ Add", kbIns, 137}})});
    TMemoryStream out;
    out.Put(&line);
    TMemoryStream in(out.Data());
    std::unique_ptr<TStatusLine> back = in.GetAs<TStatusLine>();
    ASSERT_TRUE(in.Ok());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Defs.size(), 2u);
    // The Help item comes first and StdStatusKeys adds the other seven.
    EXPECT_EQ(back->Defs[0].Items.size(), 8u);
    EXPECT_EQ(back->Defs[1].Min, 262);
    EXPECT_EQ(back->Defs[1].Max, 269);
    EXPECT_EQ(back->Defs[1].Items[0].Text, "~Ins~ Add");
    EXPECT_EQ(back->Defs[1].Items[0].KeyCode, kbIns);
    EXPECT_EQ(back->Defs[1].Items[0].Command, 137);
    // Of the 25 rows passed in, the status line keeps the last, row 24.
    EXPECT_EQ(back->GetBounds(), TRect(0, 24, 80, 25));
}

TEST_F(MenuStreamTest, DamagedImagesEndInAStatusNotACrash) {
    TMenuBar bar(TRect(0, 0, 80, 1), Nested());
    TMemoryStream out;
    out.Put(&bar);
    const std::vector<uint8_t>& bytes = out.Data();
    // Tries every proper prefix, from the empty image to one byte short. The full length is left
    // out because that image is valid.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        TMemoryStream in(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
        in.Get();
        EXPECT_FALSE(in.Ok()) << cut;
    }
}

TEST_F(MenuStreamTest, TooDeepSubmenusAreRefused) {
    TMenu deep{NewItem("~X~", "", kbNoKey, 1)};
    // Each pass wraps the whole tree in one more menu, so the result nests deeper than
    // MaxMenuDepth.
    for (int i = 0; i < MaxMenuDepth + 2; ++i) deep = TMenu{NewSubMenu("~S~ub", 0, deep)};
    TMemoryStream out;
    // Only the reading side is checked: LoadMenu has to stop at the limit and mark the stream as
    // failed.
    StoreMenu(out, deep);
    TMemoryStream in(out.Data());
    LoadMenu(in);
    EXPECT_FALSE(in.Ok());
}

TEST_F(MenuStreamTest, StatusCountsBeyondTheStreamAreRefused) {
    TStatusLine line(TRect(0, 0, 80, 1), {});
    TMemoryStream out;
    out.Put(&line);
    std::vector<uint8_t> bytes = out.Data();
    // The definition count is the last word of an image without definitions.
    bytes[bytes.size() - 2] = 0xFF;
    // With both bytes 0xFF the count is 65535 in either byte order, and no definition follows it.
    bytes[bytes.size() - 1] = 0xFF;
    TMemoryStream in(bytes);
    std::unique_ptr<TStreamable> back = in.Get();
    EXPECT_FALSE(in.Ok());
}

}  // namespace
