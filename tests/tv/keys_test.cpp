/*
 * Checks key code conversions, the contents of delivered key and mouse events, and fixed entries
 * of the application palettes. The conversion tests run tables through plain functions. The event
 * test needs a running harness: a recording view on the desktop keeps what reaches it, input is
 * fed through the driver, and the kept events are then compared field by field.
 */
#include <gtest/gtest.h>

#include "test_app.h"
#include "tv/app_palettes.h"
#include "tv/keys.h"

using namespace tv;

namespace {

TEST(Keys, AltCodesAndCharactersRoundTrip) {
    struct Case {
        char C;
        uint16_t Code;
    };
    const Case cases[] = {{'A', kbAltA}, {'X', kbAltX},     {'Z', kbAltZ},     {'1', kbAlt1},    {'9', kbAlt9},
                          {'0', kbAlt0}, {' ', kbAltSpace}, {'-', kbAltMinus}, {'=', kbAltEqual}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetAltCode(c.C), c.Code) << c.C;
        EXPECT_EQ(GetAltChar(c.Code), c.C) << c.C;
    }
    // Lower case gives the same code as upper case. Zero means no match in both directions.
    EXPECT_EQ(GetAltCode('x'), kbAltX);
    EXPECT_EQ(GetAltCode('!'), 0);
    EXPECT_EQ(GetAltChar(kbF1), 0);
    EXPECT_EQ(GetAltChar(kbEnter), 0);  // a character code is never an Alt key
}

TEST(Keys, CtrlLettersAsTheirCursorKeys) {
    struct Case {
        uint16_t In;
        uint16_t Out;
    };
    // The last two pairs come back unchanged, because a key without a counterpart passes through.
    const Case cases[] = {{kbCtrlS, kbLeft}, {kbCtrlD, kbRight}, {kbCtrlE, kbUp},  {kbCtrlX, kbDown}, {kbCtrlA, kbHome},
                          {kbCtrlF, kbEnd},  {kbCtrlG, kbDel},   {kbCtrlV, kbIns}, {kbCtrlR, kbPgUp}, {kbCtrlC, kbPgDn},
                          {kbCtrlH, kbBack}, {kbCtrlK, kbCtrlK}, {kbF1, kbF1}};
    for (const Case& c : cases) EXPECT_EQ(CtrlToArrow(c.In), c.Out) << std::hex << c.In;
}

TEST(Keys, KeyEventsCarryCodeAndShiftAndMouseEventsTheDoubleClick) {
    tvtest::TestHarness<> h;
    struct Recorder : TView {
        Recorder() : TView(TRect(0, 0, 80, 25)) {
            // Keys go to the selected view, so this one must be selectable; ofFirstClick lets the
            // click that selects it arrive as an event too.
            Options |= ofSelectable | ofFirstClick;
            EventMask = evMouse | evKeyboard;
        }
        void HandleEvent(TEvent& e) override {
            TView::HandleEvent(e);
            // The base class goes first, and an event it has cleared to evNothing is not recorded.
            if (e.What != evNothing) Events.push_back(e);
        }
        std::vector<TEvent> Events;
    };
    auto* r = DeskTop->Insert(std::make_unique<Recorder>());
    h.Press(kbShiftTab, kbLeftShift);
    ASSERT_EQ(r->Events.size(), 1u);
    EXPECT_EQ(r->Events[0].KeyDown.KeyCode, kbShiftTab);
    EXPECT_EQ(r->Events[0].KeyDown.ScanCode(), 0x0F);
    EXPECT_EQ(r->Events[0].KeyDown.ShiftState, kbLeftShift);
    r->Events.clear();
    // Both clicks hit the same cell with no clock advance between them, so the second counts as a
    // double click.
    h.Driver().PushClick(4, 3);
    h.Driver().PushClick(4, 3);
    h.Process();
    std::vector<TEvent> downs;
    for (const TEvent& e : r->Events) {
        if (e.What == evMouseDown) downs.push_back(e);
    }
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].Mouse.Where, TPoint(4, 3));
    EXPECT_EQ(downs[0].Mouse.Buttons, mbLeftButton);
    EXPECT_FALSE(downs[0].Mouse.EventFlags & meDoubleClick);
    EXPECT_TRUE(downs[1].Mouse.EventFlags & meDoubleClick);
}

// Entries are numbered from 1 and the arrays from 0, so entry 14 is read at index 13.
TEST(AppPalettes, EntriesKeepTheirMeaningInEveryKind) {
    // Selected text of blue windows is reverse video where colours are scarce.
    EXPECT_EQ(cpAppMonochrome[14 - 1], 0x70);
    EXPECT_EQ(cpAppBlackWhite[14 - 1], 0x70);
    // Window and dialog palettes index their runs of the application palette.
    EXPECT_EQ(cpBlueWindow.front(), 8);
    EXPECT_EQ(cpGrayWindow.back(), 31);
    EXPECT_EQ(cpGrayDialog.front(), 32);
    EXPECT_EQ(cpCyanDialog.back(), 127);
    // Menus: disabled items differ from normal ones on a colour screen.
    EXPECT_NE(cpAppColor[3 - 1], cpAppColor[2 - 1]);
    for (int selector : {apColor, apBlackWhite, apMonochrome}) {
        for (uint8_t attr : AppPaletteData(selector)) {
            EXPECT_NE(attr, 0) << selector;  // no entry is invisible black on black
        }
    }
}

}  // namespace
