/*
 * Checks how help requests and mouse presses fare in the event filter that THelpApp runs in
 * GetEvent. A request opens a modal help window or an error box, which waits in a nested loop, so
 * a test can look at the screen only from the callback of PressWhileWaiting and copies what it
 * needs for checks afterwards. The order is fixed: install the help file if wanted, start the
 * application, insert views, then press. Where the callback pushes no key, the harness itself ends
 * the wait.
 */
#include "help/help.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "commands/commands.h"
#include "help_fixture.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/memory.h"
#include "tv/message_box.h"
#include "tv/window.h"

namespace helptest {

using namespace commands;

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// The same number as the hcCompare entry in the table of help_topics_test.cpp; the dialog test
// needs the help file to hold the compare topic under it.
constexpr uint16_t hcCompare = 277;

// A window with a help context of its own, focused on the desktop.
void InsertWindowWithContext(uint16_t helpCtx) {
    auto window = std::make_unique<tv::TWindow>(tv::TRect(0, 0, 40, 10), "Work", 0);
    // Set before the insertion, which takes ownership and leaves the local pointer null.
    window->HelpCtx = helpCtx;
    tv::DeskTop->Insert(std::move(window));
}

TEST_F(HelpTest, F1OpensTheTopicOfTheFocusedViewsContext) {
    InstallHelpFile(DriveC);
    Start();
    InsertWindowWithContext(tv::hcOpen);
    std::string screen;
    PressWhileWaiting(tv::kbF1, [&](int call, const std::string& shown) {
        // Call 1 is the first wait, with the help window up. Later calls are ignored so that they
        // cannot overwrite the captured screen.
        if (call == 1) {
            screen = shown;
            EXPECT_TRUE(App().Help.HelpInUse);
            EXPECT_EQ(HelpWindowCount(), 1);
        }
    });
    EXPECT_THAT(screen, HasSubstr(" Help "));
    EXPECT_THAT(screen, HasSubstr("File - Open (F3)"));
    // The flag must fall again on closing, or later requests would be taken for ones made inside
    // help.
    EXPECT_FALSE(App().Help.HelpInUse);
    EXPECT_EQ(HelpWindowCount(), 0);
    // The request was answered: it never reached the application.
    EXPECT_THAT(App().Commands, Not(Contains(tv::cmHelp)));
}

TEST_F(HelpTest, ADialogWithoutControlContextsShowsTheDialogsTopic) {
    InstallHelpFile(DriveC);
    Start();
    auto dialog = std::make_unique<tv::TDialog>(tv::TRect(0, 0, 40, 10), "Compare Files");
    // The button gets no help context, so the lookup has to go on from the focused control to the
    // dialog around it.
    dialog->Insert(std::make_unique<tv::TButton>(tv::TRect(2, 2, 14, 4), "~C~ompare", tv::cmOK, tv::bfDefault));
    dialog->SelectNext(false);
    dialog->HelpCtx = hcCompare;
    tv::DeskTop->Insert(std::move(dialog));
    std::string screen;
    PressWhileWaiting(tv::kbF1, [&](int call, const std::string& shown) {
        if (call == 1) screen = shown;
    });
    EXPECT_THAT(screen, HasSubstr("File - Compare"));
}

TEST_F(HelpTest, F1InAnOpenMenuShowsTheTopicOfTheHighlightedItem) {
    InstallHelpFile(DriveC);
    Start();
    std::string screen;
    PressWhileWaiting(tv::kbF10, [&](int call, const std::string& shown) {
        // The first wait is the menu bar's after F10, and Down opens the File box with New
        // highlighted. The second wait is that box's, where F1 asks for help. The third is the
        // help window's.
        if (call == 1) h->Driver().PushKey(tv::kbDown);
        if (call == 2) h->Driver().PushKey(tv::kbF1);
        if (call == 3) screen = shown;
        // Esc closes the help window, then the menu box and the menu bar.
        if (call >= 3) h->Driver().PushKey(tv::kbEsc);
    });
    EXPECT_THAT(screen, HasSubstr("File - New"));
    // The help window covers the open menu box: its items do not show through.
    EXPECT_THAT(screen, Not(HasSubstr("Open...")));
    EXPECT_EQ(HelpWindowCount(), 0);
}

TEST_F(HelpTest, WithoutAnyContextTheOverviewIsShown) {
    InstallHelpFile(DriveC);
    Start();
    std::string screen;
    // No window was inserted, so no view supplies a context and the request falls back to the
    // general topic.
    PressWhileWaiting(tv::kbF1, [&](int call, const std::string& shown) {
        if (call == 1) screen = shown;
    });
    EXPECT_THAT(screen, HasSubstr(" Kelva "));
    EXPECT_THAT(screen, HasSubstr("Kelva keeps any number of DOS boot"));
}

TEST_F(HelpTest, F1InsideTheHelpWindowOpensNoSecondOne) {
    InstallHelpFile(DriveC);
    Start();
    tv::TView* firstWindow = nullptr;
    bool firstIsHelpWindow = false;
    int helpWindowsWhileOpen = 0;
    PressWhileWaiting(tv::kbF1, [&](int call, const std::string&) {
        if (call == 1) {
            firstWindow = App().ModalView();
            // The type is tested while the window is alive; after it closes, the pointer may be
            // compared but not followed.
            firstIsHelpWindow = dynamic_cast<tv::THelpWindow*>(firstWindow) != nullptr;
            h->Driver().PushKey(tv::kbF1);
        } else if (call == 2) {
            helpWindowsWhileOpen = HelpWindowCount();
            // The second F1 leads to another wait of the same modal window, not to a new one on
            // top of it.
            EXPECT_EQ(App().ModalView(), firstWindow);
            h->Driver().PushKey(tv::kbEsc);
        }
    });
    EXPECT_TRUE(firstIsHelpWindow);
    EXPECT_EQ(helpWindowsWhileOpen, 1);
    EXPECT_EQ(HelpWindowCount(), 0);
    EXPECT_FALSE(App().Help.HelpInUse);
}

TEST_F(HelpTest, AMissingHelpFileIsReportedAndTheProgramGoesOn) {
    // No help file was installed, so opening it fails and the first wait belongs to the error box.
    Start();
    std::string screen;
    PressWhileWaiting(tv::kbF1, [&](int call, const std::string& shown) {
        if (call == 1) {
            screen = shown;
            h->Driver().PushKey(tv::kbEnter);
        }
    });
    EXPECT_THAT(screen, HasSubstr("Could not open help file."));
    EXPECT_THAT(screen, HasSubstr("Error"));
    EXPECT_EQ(HelpWindowCount(), 0);
    EXPECT_FALSE(App().Help.HelpInUse);
    // Nothing else handles the request: it travels on unchanged.
    EXPECT_THAT(App().Commands, Contains(tv::cmHelp));

    // Help is asked again at the next F1, and the box comes again.
    int boxes = 0;
    // A failure must not leave HelpInUse set, which would suppress this second box.
    PressWhileWaiting(tv::kbF1, [&](int call, const std::string& shown) {
        if (call == 1 && shown.find("Could not open help file.") != std::string::npos) ++boxes;
    });
    EXPECT_EQ(boxes, 1);
}

TEST_F(HelpTest, TheMissingFileMessageIsNotCentred) {
    Start();
    // Computes where the box will stand from the same text and flags, so the check does not depend
    // on fixed screen positions.
    const tv::TRect box = tv::MessageBoxBounds(help::HelpFileErrorText, tv::mfError | tv::mfOKButton | tv::mfLeftAlign);
    const tv::TPoint origin = tv::DeskTop->MakeGlobal(box.A);
    std::string textRow;
    PressWhileWaiting(tv::kbF1, [&](int call, const std::string&) {
        // The text should begin three columns and two rows inside the box. Exactly its length is
        // read, so centred text, starting further right, would not match.
        if (call == 1) textRow = h->Text(origin.X + 3, origin.Y + 2, static_cast<int>(help::HelpFileErrorText.size()));
    });
    EXPECT_EQ(textRow, help::HelpFileErrorText);
}

TEST_F(HelpTest, AFileThatIsNoHelpFileIsReportedLikeAMissingOne) {
    // The file exists and can be opened, so it is its content that must lead to the refusal.
    dos::testing::WriteFile(DriveC / "KHELP.HLP", "KELVASYS Desktop File\x1A");
    Start();
    std::string screen;
    PressWhileWaiting(tv::kbF1, [&](int call, const std::string& shown) {
        if (call == 1) screen = shown;
    });
    EXPECT_THAT(screen, HasSubstr("Could not open help file."));
    EXPECT_EQ(HelpWindowCount(), 0);
}

TEST_F(HelpTest, WithoutADirectoryTheHelpFileIsLookedForInTheRootOfTheCurrentDrive) {
    InstallHelpFile(DriveC);
    // The machine is restarted before Start, which hands the current machine to the application.
    // Running from WORK tells the root of the drive apart from the current directory.
    StartMachine(DriveC / "WORK");
    // An empty directory gives the path \KHELP.HLP, which DOS resolves from the root of the
    // current drive.
    Start([] { return std::string(); });
    InsertWindowWithContext(tv::hcNew);
    std::string screen;
    PressWhileWaiting(tv::kbF1, [&](int call, const std::string& shown) {
        if (call == 1) screen = shown;
    });
    EXPECT_THAT(screen, HasSubstr("File - New"));
}

TEST_F(HelpTest, TheDirectoryIsAskedOnlyForAHelpRequestAndWhileHelpIsInUse) {
    InstallHelpFile(DriveC);
    int asked = 0;
    bool inUseWhenAsked = false;
    Start([&] {
        ++asked;
        inUseWhenAsked = App().Help.HelpInUse;
        return std::string("C:");
    });
    // Opening and closing the menu sends events through the filter without a help request, so the
    // count must stay at 0.
    h->Press(tv::kbF10);
    h->Press(tv::kbEsc);
    EXPECT_EQ(asked, 0);
    h->Press(tv::kbF1);
    EXPECT_EQ(asked, 1);
    // Messages the directory lookup may show cannot open help themselves.
    EXPECT_TRUE(inUseWhenAsked);
}

TEST_F(HelpTest, AHelpWindowRefusedForLowMemoryShowsNothing) {
    InstallHelpFile(DriveC);
    Start();
    // Puts the application into its low memory state, in which the window is refused and
    // OutOfMemory is called instead.
    tv::SpendSafetyPool();
    bool waited = false;
    App().WhileWaiting = [&] { waited = true; };
    // The command is sent directly, so the only thing that could wait is a help window or a box,
    // and either would set the flag.
    h->Command(tv::cmHelp);
    App().WhileWaiting = nullptr;
    tv::RestoreSafetyPool();
    EXPECT_FALSE(waited);
    EXPECT_EQ(App().OutOfMemoryCalls, 1);
    EXPECT_EQ(HelpWindowCount(), 0);
    EXPECT_FALSE(App().Help.HelpInUse);
}

TEST_F(HelpTest, ARightButtonPressOnTheMenuBarDoesNothing) {
    Start();
    bool waited = false;
    // An open menu waits for input in its own loop, so this flag tells whether one opened.
    App().WhileWaiting = [&] { waited = true; };
    h->Driver().PushMouseDown(2, 0, term::ButtonRight);
    h->Driver().PushMouseUp(2, 0, term::ButtonRight);
    h->Process();
    EXPECT_FALSE(waited) << "a menu opened";
    // The left button opens the menu, which then waits for input.
    h->Driver().PushMouseDown(2, 0, term::ButtonLeft);
    h->Driver().PushMouseUp(2, 0, term::ButtonLeft);
    h->Process();
    App().WhileWaiting = nullptr;
    EXPECT_TRUE(waited);
}

// One mouse event given to the filter. Dropped means that the filter turns it into evNothing and
// returns true.
struct MousePressCase {
    const char* Name;
    uint16_t What;
    uint8_t Buttons;
    bool Dropped;
};

void PrintTo(const MousePressCase& test, std::ostream* out) { *out << test.Name; }

class MouseFilterTest : public HelpTest, public ::testing::WithParamInterface<MousePressCase> {};

TEST_P(MouseFilterTest, OnlyPressesOfTheLeftButtonAlonePass) {
    Start();
    tv::TEvent event;
    event.What = GetParam().What;
    event.Mouse.Buttons = GetParam().Buttons;
    event.Mouse.Where = tv::TPoint(5, 5);
    // The filter is called directly, not through GetEvent, so its return value can be compared
    // with what it did to the event.
    const bool changed = help::FilterEvent(App().Help, event, App(), *Machine, [] { return std::string("C:"); });
    EXPECT_EQ(changed, GetParam().Dropped);
    EXPECT_EQ(event.What, GetParam().Dropped ? tv::evNothing : GetParam().What);
}

// The whole button mask counts, not just the left bit: left and right together contain the left
// button and are still dropped, as is a press with no button set.
INSTANTIATE_TEST_SUITE_P(
    Presses, MouseFilterTest,
    ::testing::Values(MousePressCase{"LeftPress", tv::evMouseDown, tv::mbLeftButton, false},
                      MousePressCase{"RightPress", tv::evMouseDown, tv::mbRightButton, true},
                      MousePressCase{"TwoButtonPress", tv::evMouseDown, tv::mbLeftButton | tv::mbRightButton, true},
                      MousePressCase{"MiddlePress", tv::evMouseDown, tv::mbMiddleButton, true},
                      MousePressCase{"PressWithoutButtons", tv::evMouseDown, 0, true},
                      // Only presses are filtered; what follows a press is left alone.
                      MousePressCase{"RightRelease", tv::evMouseUp, tv::mbRightButton, false},
                      MousePressCase{"RightAutoRepeat", tv::evMouseAuto, tv::mbRightButton, false}),
    [](const ::testing::TestParamInfo<MousePressCase>& pressCase) { return std::string(pressCase.param.Name); });

TEST(HelpFilePath, IsTheDirectoryABackslashAndTheNameCutTo79) {
    EXPECT_EQ(help::HelpFilePath("C:\\KELVA"), "C:\\KELVA\\KHELP.HLP");
    EXPECT_EQ(help::HelpFilePath(""), "\\KHELP.HLP");
    // The directory has 3 + 70 = 73 characters, and the backslash and file name add 10 to make 83.
    // Cutting to 79 leaves 6 of those 10, so the path ends in \KHELP.
    const std::string longDirectory = "C:\\" + std::string(70, 'D');
    const std::string path = help::HelpFilePath(longDirectory);
    EXPECT_EQ(path.size(), help::MaxHelpPathLength);
    EXPECT_EQ(path, (longDirectory + "\\KHELP.HLP").substr(0, 79));
}

}  // namespace
}  // namespace helptest
