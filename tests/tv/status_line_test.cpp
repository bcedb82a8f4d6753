// The status line on the headless terminal: the keys of the definition that holds the help
// context, keys and clicks turning into commands, dimmed disabled keys, and the hint.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_app.h"
#include "tv/status_line.h"
#include "tv/window.h"

namespace {

using namespace tv;

// All of these are above 1000, the limit over which StatusApp records a command.
constexpr uint16_t cmDisplayList = 1135, cmAddConfig = 1137, cmRemoveConfig = 1138, cmHidden = 1200;
constexpr uint8_t Normal = 0x70, Disabled = 0x78, Shortcut = 0x74;

// Counts its redraws and gives predictable hints, so a test can tell a needless redraw from a
// needed one.
class CountingHintLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    // Context 0 has no hint. Context 777 returns Changing, which lets a test alter the hint while
    // the help context stays the same.
    std::string Hint(uint16_t helpCtx) override {
        if (helpCtx == 0) return "";
        return helpCtx == 777 ? Changing : "hint " + std::to_string(helpCtx);
    }
    void Draw() override {
        ++Draws;
        TStatusLine::Draw();
    }
    int Draws = 0;
    std::string Changing = "first";
};

// The ranges do not overlap, leave 256 to 261 and 270 uncovered, and are not in ascending order:
// 265 is found only in the last one. The item with the empty label has a key but shows nothing.
std::vector<TStatusDef> SampleDefs() {
    return {
        TStatusDef(
            0, 255,
            {{"~F1~ Help", kbF1, cmHelp}, {"~F7~ Display Configlist", kbF7, cmDisplayList}, {"", kbCtrlF9, cmHidden}}),
        TStatusDef(271, 0xFFFF, {{"~F1~ Help", kbF1, cmHelp}, {"~F7~ Display list", kbF7, cmDisplayList}}),
        TStatusDef(
            262, 269,
            {{"~F1~ Help", kbF1, cmHelp}, {"~Ins~ Add", kbIns, cmAddConfig}, {"~Del~ Remove", kbDel, cmRemoveConfig}}),
    };
}

class StatusApp : public TApplication {
public:
    explicit StatusApp(term::Driver& driver) : TApplication(driver) {}
    // StatusLineTest::line() casts to CountingHintLine, so this must go on building that type.
    std::unique_ptr<TView> InitStatusLine(TRect r) override {
        return std::make_unique<CountingHintLine>(r, SampleDefs());
    }
    // The base class goes first, so only commands it leaves unhandled are recorded. cmHelp is
    // named separately because the range test alone would not be what admits it. Clearing the
    // event marks it as handled.
    void HandleEvent(TEvent& event) override {
        TApplication::HandleEvent(event);
        if (event.What == evCommand && (event.Message.Command > 1000 || event.Message.Command == cmHelp)) {
            Commands.push_back(event.Message.Command);
            ClearEvent(event);
        }
    }
    std::vector<uint16_t> Commands;
};

using App = tvtest::TestAppT<StatusApp>;
using Cmds = std::vector<uint16_t>;

class StatusLineTest : public ::testing::Test {
protected:
    App& app() { return h.App(); }
    // The static_cast holds because StatusApp::InitStatusLine creates the line.
    CountingHintLine& line() { return *static_cast<CountingHintLine*>(StatusLine); }
    // Sets the program's own help context and lets an idle round show it.
    void Context(uint16_t helpCtx) {
        app().HelpCtx = helpCtx;
        h.Process();
    }
    // Clears what earlier rounds recorded, so the result holds only the commands caused by the
    // input queued since then.
    std::vector<uint16_t> Run() {
        app().Commands.clear();
        h.Process();
        return app().Commands;
    }
    // The harness opens an 80 x 25 terminal by default, which makes row 24 the last one.
    std::string Bottom() { return h.Row(24); }

    tvtest::TestHarness<App> h;
};

TEST_F(StatusLineTest, FirstDefinitionHoldingTheContextGivesTheKeys) {
    struct Case {
        uint16_t HelpCtx;
        const char* Shown;
    };
    const Case cases[] = {
        {0, " F1 Help  F7 Display Configlist "},
        {255, " F1 Help  F7 Display Configlist \xB3 hint 255"},
        {265, " F1 Help  Ins Add  Del Remove \xB3 hint 265"},
        {271, " F1 Help  F7 Display list \xB3 hint 271"},
        {0xFFFF, " F1 Help  F7 Display list \xB3 hint 65535"},
        {258, "\xB3 hint 258"},  // no definition: only the hint
        {270, "\xB3 hint 270"},
    };
    for (const Case& c : cases) {
        Context(c.HelpCtx);
        const std::string shown = c.Shown;
        EXPECT_EQ(Bottom().substr(0, shown.size()), shown) << c.HelpCtx;
        // The rest of the row must be blank, so nothing of a longer line from the previous case
        // may remain. For context 0 the keys take 32 columns and 48 blanks follow.
        EXPECT_EQ(Bottom().substr(shown.size()), std::string(80 - shown.size(), ' ')) << c.HelpCtx;
    }
}

TEST_F(StatusLineTest, KeyPartHighlightedAndDisabledKeysDimmed) {
    // " F1 Help " fills columns 0 to 8: a blank, the two highlighted key columns, then the label
    // in the normal colour.
    EXPECT_EQ(h.Attr(0, 24), Normal);
    EXPECT_EQ(h.Attr(1, 24), Shortcut);  // F1
    EXPECT_EQ(h.Attr(2, 24), Shortcut);
    EXPECT_EQ(h.Attr(3, 24), Normal);
    TView::DisableCommand(cmDisplayList);
    h.Process();
    // The F7 item starts at column 9 with its leading blank, has its key at 10 and 11 and its
    // label from 13. All three probes are dimmed, while the F1 item keeps its colours.
    EXPECT_EQ(h.Attr(9, 24), Disabled);
    EXPECT_EQ(h.Attr(10, 24), Disabled);  // F7 loses its highlight too
    EXPECT_EQ(h.Attr(14, 24), Disabled);
    EXPECT_EQ(h.Attr(1, 24), Shortcut);
}

TEST_F(StatusLineTest, KeysPutTheirCommandsOnlyWhenEnabled) {
    h.Driver().PushKey(kbF7);
    h.Driver().PushKey(kbCtrlF9);  // a key without a label
    h.Driver().PushKey(kbIns);     // not a key of this definition
    // Context 0 selects the first definition. Its Ctrl+F9 item works although it has no label, and
    // Ins gives nothing because only the 262 to 269 definition has it.
    EXPECT_EQ(Run(), (Cmds{cmDisplayList, cmHidden}));
    TView::DisableCommand(cmDisplayList);
    h.Driver().PushKey(kbF7);
    EXPECT_EQ(Run(), Cmds{});
    // 262 is the lower bound of the third definition, so Ins and Del now have commands.
    Context(262);
    h.Driver().PushKey(kbIns);
    h.Driver().PushKey(kbDel);
    EXPECT_EQ(Run(), (Cmds{cmAddConfig, cmRemoveConfig}));
}

TEST_F(StatusLineTest, KeysTypedAheadUseTheDefinitionOfTheViewTheyReach) {
    auto list = std::make_unique<TWindow>(TRect(0, 0, 30, 10), "list", 1);
    // 265 falls in the 262 to 269 definition, the only one with an Ins key.
    list->HelpCtx = 265;
    DeskTop->Insert(std::move(list));
    DeskTop->Insert(std::make_unique<TWindow>(TRect(10, 5, 40, 15), "other", 2));
    h.Process();
    // Alt+1 brings the list window up, and Ins in the same burst is already its key.
    h.Driver().PushKey(kbAlt1);
    // Both keys are queued before a single Run, so the definition has to follow the window switch
    // made by the first key, not the line as last shown.
    h.Driver().PushKey(kbIns);
    EXPECT_EQ(Run(), Cmds{cmAddConfig});
}

TEST_F(StatusLineTest, ClickPutsTheCommandOfTheKeyUnderTheRelease) {
    // The F1 item covers columns 0 to 8 and the F7 item 9 to 31, so columns 4 and 12 fall inside
    // their labels.
    h.Driver().PushClick(12, 24);  // F7 Display Configlist
    EXPECT_EQ(Run(), Cmds{cmDisplayList});
    h.Driver().PushClick(4, 24);  // F1 Help
    EXPECT_EQ(Run(), Cmds{cmHelp});
    // Pressing on F1 and letting go on F7 gives F7's command: the release decides.
    h.Driver().PushMouseDown(4, 24);
    h.Driver().PushMouseMove(12, 24);
    h.Driver().PushMouseUp(12, 24);
    EXPECT_EQ(Run(), Cmds{cmDisplayList});
    // Letting go on row 20, above the status line, cancels the press.
    h.Driver().PushMouseDown(4, 24);
    h.Driver().PushMouseMove(4, 20);
    h.Driver().PushMouseUp(4, 20);
    EXPECT_EQ(Run(), Cmds{});
    h.Driver().PushClick(60, 24);  // right of the keys
    EXPECT_EQ(Run(), Cmds{});
    TView::DisableCommand(cmDisplayList);
    h.Driver().PushClick(12, 24);
    EXPECT_EQ(Run(), Cmds{});
}

TEST_F(StatusLineTest, HintOfTheFocusedViewElseOfTheProgram) {
    auto made = std::make_unique<TView>(TRect(5, 5, 20, 10));
    // Without ofSelectable the view could not take the focus, and its help context would not
    // count.
    made->Options |= ofSelectable;
    made->HelpCtx = 300;
    TView* view = DeskTop->Insert(std::move(made));
    app().HelpCtx = 513;
    h.Process();
    EXPECT_EQ(Bottom().substr(0, 36), " F1 Help  F7 Display list \xB3 hint 300");
    // With no context of its own the view leaves the choice to the program. Both 300 and 513 lie
    // in the second definition, so only the hint changes.
    view->HelpCtx = hcNoContext;
    h.Process();
    EXPECT_EQ(Bottom().substr(0, 36), " F1 Help  F7 Display list \xB3 hint 513");
    // With no context anywhere the first definition returns, and the separator disappears along
    // with the hint.
    app().HelpCtx = hcNoContext;
    h.Process();
    EXPECT_EQ(Bottom().substr(0, 32), " F1 Help  F7 Display Configlist ");
    EXPECT_EQ(Bottom().find('\xB3'), std::string::npos);
}

TEST_F(StatusLineTest, UpdateRedrawsOnlyWhenSomethingChanged) {
    Context(777);
    // 777 selects the second definition, whose two items take 26 columns, so the hint's separator
    // stands at column 26.
    EXPECT_EQ(Bottom().substr(26, 7), "\xB3 first");
    // Only the difference from this count matters, since earlier rounds have already drawn the
    // line.
    const int draws = line().Draws;
    line().Update();
    line().Update();
    EXPECT_EQ(line().Draws, draws);
    // The context and keys stay the same here, so the changed hint text alone must cause exactly
    // one redraw.
    line().Changing = "second";
    line().Update();
    EXPECT_EQ(line().Draws, draws + 1);
    h.Process();
    EXPECT_EQ(Bottom().substr(26, 8), "\xB3 second");
    // A hint longer than the room left is cut at the end of the line.
    line().Changing = std::string(100, 'h');
    h.Process();
    // Of 80 columns the keys take 26 and the separator with its blank 2, which leaves 52 for the
    // hint.
    EXPECT_EQ(Bottom().substr(26), "\xB3 " + std::string(52, 'h'));
    EXPECT_EQ(line().ShownHelpCtx(), 777);
}

TEST(StatusLineLayout, TakesTheLastLine) {
    // Given the full 25-row area, the line keeps only row 24 and the width.
    CountingHintLine line(TRect(0, 0, 30, 25), SampleDefs());
    EXPECT_EQ(line.GetBounds(), TRect(0, 24, 30, 25));
    ASSERT_NE(line.Items(), nullptr);
    EXPECT_EQ(line.Items()->size(), 3u);
    const std::vector<TStatusItem> keys = StdStatusKeys();
    // An assertion that stops the test, because keys[1] is read next.
    ASSERT_EQ(keys.size(), 7u);
    EXPECT_EQ(keys[1].KeyCode, kbF10);
    EXPECT_EQ(keys[1].Command, cmMenu);
    // With empty labels the standard keys act without taking room on the line.
    for (const TStatusItem& item : keys) EXPECT_TRUE(item.Text.empty());
}

}  // namespace
