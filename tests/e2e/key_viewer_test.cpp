// The key viewer in tmux: every key tmux can send arrives as the right BIOS key code.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_runner.h"
#include "tmux_session.h"

namespace e2e {
namespace {

constexpr std::string_view KeyViewerPath = KELVA_KEYS_PATH;
constexpr std::string_view ViewerTitle = "Kelva key viewer";
constexpr int Width = 80;
constexpr int Height = 25;
// tmux's own record of the modes the program set. The cursor's visibility is left out: tmux
// reports it unreliably once the pane is dead.
constexpr std::string_view TerminalModes = "#{alternate_on}|#{mouse_button_flag}|#{mouse_sgr_flag}";
// The viewer pads key names to this width.
constexpr size_t NameColumn = 18;
// Scan codes of the keys A to Z on the US keyboard.
constexpr std::array<int, 26> LetterScanCodes{0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                              0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                              0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// Waiting for a key that never comes costs this much, not the whole test's time.
constexpr std::chrono::milliseconds KeyWait = 3s;

// How one key is sent: tmux key names in one send-keys call, typed text, or a lone Esc.
struct KeyStroke {
    enum class Way { Named, Text, LoneEscape };
    Way How = Way::Named;
    std::string Keys;
};

KeyStroke Named(std::string name) { return {KeyStroke::Way::Named, std::move(name)}; }
KeyStroke Typed(std::string text) { return {KeyStroke::Way::Text, std::move(text)}; }
KeyStroke LoneEscape() { return {KeyStroke::Way::LoneEscape, {}}; }

struct KeyCase {
    KeyStroke Stroke;
    std::string Code;  // "3B00h"
    std::string Name;  // as the viewer names it
    // The Shift state words at the end of the line; empty: not checked.
    std::string Flags;
};

// The log line of event number `number`, when the screen shows it.
std::optional<std::string> EventLine(const std::string& screen, int number) {
    std::array<char, 16> prefix{};
    std::snprintf(prefix.data(), prefix.size(), "%5d  ", number);
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(prefix.data(), 0) == 0) {
            return line.substr(0, line.find_last_not_of(' ') + 1);
        }
    }
    return std::nullopt;
}

// The highest event number on the screen, so that the count goes on after a stray event.
int LastEventNumber(const std::string& screen) {
    std::istringstream lines(screen);
    std::string line;
    int last = 0;
    while (std::getline(lines, line)) {
        int number = 0;
        if (std::sscanf(line.c_str(), "%5d  ", &number) == 1 && number > last) {
            last = number;
        }
    }
    return last;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

class KeyViewerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session_.Start(SessionOptions{{std::string(KeyViewerPath)}, Width, Height, {}, {}}));
        ASSERT_TRUE(session_.WaitForText(ViewerTitle));
    }

    testing::AssertionResult Send(const KeyStroke& stroke) {
        switch (stroke.How) {
        case KeyStroke::Way::Named: return session_.SendKeys({stroke.Keys});
        case KeyStroke::Way::Text: return session_.SendText(stroke.Keys);
        case KeyStroke::Way::LoneEscape: return session_.SendEscape();
        }
        return testing::AssertionFailure() << "unknown way to send a key";
    }

    std::optional<std::string> NextEvent(const KeyStroke& stroke) {
        return NextEvent([this, &stroke] { return Send(stroke); }, stroke.Keys);
    }

    // Does what makes one event and returns the line the viewer logs for it.
    std::optional<std::string> NextEvent(const std::function<testing::AssertionResult()>& action,
                                         std::string_view what) {
        EXPECT_TRUE(action());
        const int number = ++eventCount_;
        std::string screen;
        const testing::AssertionResult shown = session_.WaitUntil(
            [&screen, number](const std::string& current) {
                screen = current;
                return EventLine(current, number).has_value();
            },
            "event " + std::to_string(number), KeyWait);
        if (!shown) {
            ADD_FAILURE() << "no event for '" << what << "': " << shown.message();
            eventCount_ = LastEventNumber(screen);
            return std::nullopt;
        }
        return EventLine(screen, number);
    }

    void ExpectKeys(const std::vector<KeyCase>& cases) {
        for (const KeyCase& key : cases) {
            SCOPED_TRACE("sent '" + key.Stroke.Keys + "'");
            const std::optional<std::string> line = NextEvent(key.Stroke);
            if (!line) {
                continue;
            }
            std::string padded = key.Name;
            padded.resize(std::max(padded.size(), NameColumn), ' ');
            EXPECT_NE(line->find("Key " + key.Code + "  " + padded + "  Char"), std::string::npos) << *line;
            if (!key.Flags.empty()) {
                EXPECT_TRUE(EndsWith(*line, "h " + key.Flags)) << *line;
            }
            // A stray extra event (a key split into two) would shift every later line.
            eventCount_ = std::max(eventCount_, LastEventNumber(session_.Screen()));
        }
    }

    TmuxSession session_;
    int eventCount_ = 0;
};

TEST_F(KeyViewerTest, FunctionKeysPlainShiftedCtrlAndAlt) {
    std::vector<KeyCase> cases;
    constexpr std::array<std::pair<std::string_view, std::string_view>, 4> Blocks{
        {{"", ""}, {"S-", "Shift+"}, {"C-", "Ctrl+"}, {"M-", "Alt+"}}};
    constexpr std::array<int, 4> FirstScanCodes{0x3B, 0x54, 0x5E, 0x68};
    constexpr std::array<std::string_view, 4> Flags{"-", "Shift", "Ctrl", "Alt"};
    for (size_t block = 0; block < Blocks.size(); ++block) {
        for (int number = 1; number <= 10; ++number) {
            std::array<char, 8> code{};
            std::snprintf(code.data(), code.size(), "%02X00h", FirstScanCodes[block] + number - 1);
            const std::string key = "F" + std::to_string(number);
            cases.push_back({Named(std::string(Blocks[block].first) + key), code.data(),
                             std::string(Blocks[block].second) + key, std::string(Flags[block])});
        }
    }
    // Spot checks of the arithmetic above against the classic values.
    EXPECT_EQ(cases[0].Code, "3B00h");
    EXPECT_EQ(cases[13].Code, "5700h");
    EXPECT_EQ(cases[24].Code, "6200h");
    EXPECT_EQ(cases[39].Code, "7100h");
    cases.push_back({Named("F11"), "8500h", "F11", "-"});
    cases.push_back({Named("F12"), "8600h", "F12", "-"});
    ExpectKeys(cases);
}

TEST_F(KeyViewerTest, AltWithLettersAndDigits) {
    std::vector<KeyCase> cases;
    for (int letter = 0; letter < 26; ++letter) {
        const char lower = static_cast<char>('a' + letter);
        const char upper = static_cast<char>('A' + letter);
        std::array<char, 8> code{};
        std::snprintf(code.data(), code.size(), "%02X00h", LetterScanCodes[static_cast<size_t>(letter)]);
        cases.push_back({Named(std::string("M-") + lower), code.data(), std::string("Alt+") + upper, "Alt"});
    }
    EXPECT_EQ(cases['x' - 'a'].Code, "2D00h");
    EXPECT_EQ(cases['b' - 'a'].Code, "3000h");
    EXPECT_EQ(cases['e' - 'a'].Code, "1200h");
    EXPECT_EQ(cases['f' - 'a'].Code, "2100h");
    for (int digit = 1; digit <= 9; ++digit) {
        std::array<char, 8> code{};
        std::snprintf(code.data(), code.size(), "%02X00h", 0x78 + digit - 1);
        cases.push_back({Named("M-" + std::to_string(digit)), code.data(), "Alt+" + std::to_string(digit), "Alt"});
    }
    EXPECT_EQ(cases.back().Code, "8000h");
    cases.push_back({Named("M-0"), "8100h", "Alt+0", "Alt"});
    cases.push_back({Named("M--"), "8200h", "Alt+-", "Alt"});
    cases.push_back({Named("M-="), "8300h", "Alt+=", "Alt"});
    ExpectKeys(cases);
}

TEST_F(KeyViewerTest, MovementAndEditingKeys) {
    ExpectKeys({
        {Named("IC"), "5200h", "Ins", "-"},
        {Named("DC"), "5300h", "Del", "-"},
        {Named("Home"), "4700h", "Home", "-"},
        {Named("End"), "4F00h", "End", "-"},
        {Named("PPage"), "4900h", "PgUp", "-"},
        {Named("NPage"), "5100h", "PgDn", "-"},
        {Named("Up"), "4800h", "Up", "-"},
        {Named("Down"), "5000h", "Down", "-"},
        {Named("Left"), "4B00h", "Left", "-"},
        {Named("Right"), "4D00h", "Right", "-"},
        {Named("S-Up"), "4800h", "Shift+Up", "Shift"},
        {Named("S-Down"), "5000h", "Shift+Down", "Shift"},
        {Named("S-Left"), "4B00h", "Shift+Left", "Shift"},
        {Named("S-Right"), "4D00h", "Shift+Right", "Shift"},
        {Named("S-Home"), "4700h", "Shift+Home", "Shift"},
        {Named("S-End"), "4F00h", "Shift+End", "Shift"},
        {Named("S-PPage"), "4900h", "Shift+PgUp", "Shift"},
        {Named("S-NPage"), "5100h", "Shift+PgDn", "Shift"},
        {Named("C-Left"), "7300h", "Ctrl+Left", "Ctrl"},
        {Named("C-Right"), "7400h", "Ctrl+Right", "Ctrl"},
        {Named("C-Home"), "7700h", "Ctrl+Home", "Ctrl"},
        {Named("C-End"), "7500h", "Ctrl+End", "Ctrl"},
        {Named("C-PPage"), "8400h", "Ctrl+PgUp", "Ctrl"},
        {Named("C-NPage"), "7600h", "Ctrl+PgDn", "Ctrl"},
        {Named("C-S-Left"), "7300h", "Ctrl+Shift+Left", "Shift Ctrl"},
        {Named("S-IC"), "0500h", "Shift+Ins", "Shift"},
        {Named("C-IC"), "0400h", "Ctrl+Ins", "Ctrl"},
        {Named("S-DC"), "0700h", "Shift+Del", "Shift"},
        {Named("C-DC"), "0600h", "Ctrl+Del", "Ctrl"},
        {Named("C-Up"), "8D00h", "Ctrl+Up", "Ctrl"},
        {Named("C-Down"), "9100h", "Ctrl+Down", "Ctrl"},
        {Named("M-Left"), "9B00h", "Alt+Left", "Alt"},
        {Named("M-BSpace"), "0800h", "Alt+Backspace", "Alt"},
        {Named("M-Enter"), "1C00h", "Alt+Enter", "Alt"},
        {Named("M-Escape"), "0100h", "Alt+Esc", "Alt"},
        {Named("Enter"), "1C0Dh", "Enter", "-"},
        {Named("BSpace"), "0E08h", "Backspace", "-"},
        {Named("Tab"), "0F09h", "Tab", "-"},
        {Named("BTab"), "0F00h", "Shift+Tab", "Shift"},
        {LoneEscape(), "011Bh", "Esc", "-"},
        {Named("Space"), "3920h", "Space", "-"},
    });
}

TEST_F(KeyViewerTest, CtrlLettersAndTypedCharacters) {
    // Ctrl+I and Ctrl+M are the bytes of Tab and Enter; Ctrl+H (08h) is taken for Backspace,
    // which many terminals send as 08h. They are checked below with the keys they equal.
    std::vector<KeyCase> cases;
    for (int letter = 0; letter < 26; ++letter) {
        const char lower = static_cast<char>('a' + letter);
        if (lower == 'h' || lower == 'i' || lower == 'm') {
            continue;
        }
        std::array<char, 8> code{};
        std::snprintf(code.data(), code.size(), "%02X%02Xh", LetterScanCodes[static_cast<size_t>(letter)], letter + 1);
        cases.push_back({Named(std::string("C-") + lower), code.data(),
                         std::string("Ctrl+") + static_cast<char>('A' + letter), "Ctrl"});
    }
    EXPECT_EQ(cases.front().Code, "1E01h");
    EXPECT_EQ(cases.back().Code, "2C1Ah");
    const std::vector<KeyCase> typed = {
        {Named("C-h"), "0E08h", "Backspace", "-"}, {Named("C-i"), "0F09h", "Tab", "-"},
        {Named("C-m"), "1C0Dh", "Enter", "-"},     {Typed("a"), "1E61h", "a", "-"},
        {Typed("A"), "1E41h", "A", "-"},           {Typed("z"), "2C7Ah", "z", "-"},
        {Typed("1"), "0231h", "1", "-"},           {Typed("/"), "352Fh", "/", "-"},
    };
    cases.insert(cases.end(), typed.begin(), typed.end());
    ExpectKeys(cases);
}

TEST_F(KeyViewerTest, TwoEscapesAndAKeyDoNotQuit) {
    ExpectKeys({
        {LoneEscape(), "011Bh", "Esc", "-"},
        {LoneEscape(), "011Bh", "Esc", "-"},
        {Typed("q"), "1071h", "q", "-"},
        {LoneEscape(), "011Bh", "Esc", "-"},
        {LoneEscape(), "011Bh", "Esc", "-"},
        {Typed("w"), "1177h", "w", "-"},
    });
    EXPECT_EQ(session_.WaitForExit(200ms), std::nullopt);
}

TEST_F(KeyViewerTest, MouseClicksAndDoubleClicks) {
    // SGR reports count from 1; the viewer shows cells from 0.
    const std::optional<std::string> down = NextEvent(Typed("\x1b[<0;10;5M"));
    const std::optional<std::string> up = NextEvent(Typed("\x1b[<0;10;5m"));
    const std::optional<std::string> secondDown = NextEvent(Typed("\x1b[<0;10;5M"));
    const std::optional<std::string> secondUp = NextEvent(Typed("\x1b[<0;10;5m"));
    const std::optional<std::string> rightDown = NextEvent(Typed("\x1b[<2;30;12M"));
    const std::optional<std::string> wheel = NextEvent(Typed("\x1b[<65;1;1M"));
    ASSERT_TRUE(down && up && secondDown && secondUp && rightDown && wheel);
    EXPECT_NE(down->find("Mouse down       at 9,4  buttons left  Shift 00h -"), std::string::npos) << *down;
    EXPECT_EQ(down->find("double click"), std::string::npos) << *down;
    EXPECT_NE(up->find("Mouse up         at 9,4"), std::string::npos) << *up;
    EXPECT_TRUE(EndsWith(*secondDown, "Mouse down       at 9,4  buttons left  Shift 00h -  double click"))
        << *secondDown;
    EXPECT_NE(secondUp->find("Mouse up"), std::string::npos) << *secondUp;
    EXPECT_NE(rightDown->find("Mouse down       at 29,11  buttons right"), std::string::npos) << *rightDown;
    EXPECT_EQ(rightDown->find("double click"), std::string::npos) << *rightDown;
    EXPECT_NE(wheel->find("Mouse wheel down at 0,0"), std::string::npos) << *wheel;
}

TEST_F(KeyViewerTest, ShowsGlyphsAndColoursFollowsAResizeAndQuitsCleanly) {
    // Box drawing, shades and the glyphs of control bytes 01h-1Fh and 7Fh.
    EXPECT_TRUE(session_.WaitForText("╔═╗║╚╝┌─┐│└┘ ░▒▓█ ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂"));
    EXPECT_TRUE(session_.WaitForText("═══ Screen 80 x 25 ═══"));

    // Alternate screen, button-event mouse tracking in SGR form, hidden cursor.
    EXPECT_EQ(session_.PaneInfo(TerminalModes), "1|1|1");
    EXPECT_EQ(session_.PaneInfo("#{cursor_flag}"), "0");

    const CapturedScreen screen = session_.StyledScreen();
    // Light gray on blue below the header, black on cyan in it.
    EXPECT_EQ(screen.At(40, 10).Background, AnsiColorOf(1));
    EXPECT_EQ(screen.At(40, 10).Foreground, AnsiColorOf(7));
    EXPECT_EQ(screen.At(1, 0).Text, "K");
    EXPECT_EQ(screen.At(1, 0).Background, AnsiColorOf(3));
    EXPECT_EQ(screen.At(1, 0).Foreground, AnsiColorOf(0));
    EXPECT_EQ(screen.At(79, 24).Background, AnsiColorOf(1));

    const std::optional<std::string> resized = NextEvent([this] { return session_.Resize(100, 30); }, "resize-window");
    ASSERT_TRUE(resized);
    EXPECT_TRUE(EndsWith(*resized, "Resize to 100 x 30")) << *resized;
    EXPECT_TRUE(session_.WaitForText("═══ Screen 100 x 30 ═══"));
    EXPECT_EQ(session_.StyledScreen().At(99, 29).Background, AnsiColorOf(1));

    // Each Esc is seen before the next goes, or two could merge into Alt+Esc.
    ASSERT_TRUE(NextEvent(LoneEscape()));
    ASSERT_TRUE(NextEvent(LoneEscape()));
    ASSERT_TRUE(session_.SendEscape());
    EXPECT_EQ(session_.WaitForExit(), 0) << session_.Screen();
    // The alternate screen is left: nothing of the viewer stays, in the scrollback either.
    const std::string history = session_.History();
    EXPECT_EQ(history.find(ViewerTitle), std::string::npos) << history;
    EXPECT_EQ(history.find("Screen 100 x 30"), std::string::npos) << history;
    EXPECT_EQ(session_.PaneInfo(TerminalModes), "0|0|0");
}

TEST_F(KeyViewerTest, ATerminateSignalRestoresTheTerminal) {
    ASSERT_TRUE(NextEvent(Typed("k")));
    ASSERT_TRUE(session_.SendSignal(SIGTERM));
    EXPECT_EQ(session_.WaitForExit(), 128 + SIGTERM) << session_.Screen();
    EXPECT_EQ(session_.History().find(ViewerTitle), std::string::npos);
    EXPECT_EQ(session_.PaneInfo(TerminalModes), "0|0|0");
}

TEST(KeyViewerCommandLineTest, HelpPrintsUsageAndExitsZero) {
    const CommandResult help = RunCommand({std::string(KeyViewerPath), "--help"}, {});
    EXPECT_EQ(help.ExitStatus, 0);
    EXPECT_EQ(help.Output.rfind("Usage: kelva-keys", 0), 0u) << help.Output;
    EXPECT_NE(help.Output.find("Esc three times in a row"), std::string::npos) << help.Output;
    EXPECT_EQ(help.Errors, "");
}

TEST(KeyViewerCommandLineTest, UnknownArgumentIsRefused) {
    const CommandResult refused = RunCommand({std::string(KeyViewerPath), "--bogus"}, {});
    EXPECT_EQ(refused.ExitStatus, 2);
    EXPECT_NE(refused.Errors.find("unknown argument '--bogus'"), std::string::npos) << refused.Errors;
    EXPECT_EQ(refused.Output, "");
}

TEST(KeyViewerCommandLineTest, WithoutATerminalSaysSoAndFails) {
    // Standard input is /dev/null, output a pipe: with TERM unset as under CI, and with a TERM
    // that would let curses start on a pipe and wait forever for input that cannot come.
    for (const std::vector<std::string>& environment :
         {std::vector<std::string>{"PATH=/usr/bin:/bin"},
          std::vector<std::string>{"PATH=/usr/bin:/bin", "TERM=xterm-256color"}}) {
        SCOPED_TRACE(environment.back());
        const CommandResult failed = RunCommand({std::string(KeyViewerPath)}, environment);
        EXPECT_EQ(failed.ExitStatus, 1);
        EXPECT_EQ(failed.Errors, "kelva-keys: standard input and output must be a terminal\n");
        EXPECT_EQ(failed.Output, "");
    }
}

}  // namespace
}  // namespace e2e
