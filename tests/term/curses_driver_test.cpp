// The curses driver on a pseudo-terminal of its own, so no real terminal is needed.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "term/driver.h"

namespace term {
namespace {

using namespace std::chrono_literals;

// Gives each test a driver on the slave side of an 80x25 pseudo-terminal, while the test plays the
// terminal on the master side. A thread collects what the driver writes, so the driver cannot
// block on a full terminal buffer and the test can look at the output when it likes.
class CursesDriverTest : public testing::Test {
protected:
    void SetUp() override {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
        // Started before the driver, which already writes its mode sequences while opening.
        reader_ = std::thread([this] { ReadLoop(); });
        CursesOptions options;
        options.InputFd = slave_;
        options.OutputFd = slave_;
        options.TermName = "xterm-256color";
        std::string error;
        driver_ = OpenCursesDriver(options, &error);
        ASSERT_NE(driver_, nullptr) << error;
    }

    void TearDown() override {
        // The driver goes first, as it still writes to the slave when it gives the terminal back.
        // The thread is joined before the master is closed, because it polls and reads that
        // descriptor.
        driver_.reset();
        stop_ = true;
        close(slave_);
        reader_.join();
        close(master_);
    }

    // The 20 ms timeout lets the loop notice stop_ when no output comes. A read that fails or
    // returns nothing ends it, as happens once the slave side is closed.
    void ReadLoop() {
        char buffer[4096];
        while (!stop_) {
            pollfd fd{master_, POLLIN, 0};
            if (poll(&fd, 1, 20) <= 0) continue;
            const ssize_t got = read(master_, buffer, sizeof buffer);
            if (got <= 0) break;
            std::lock_guard lock(mutex_);
            output_.append(buffer, static_cast<size_t>(got));
        }
    }

    // Everything the driver wrote since the last call, once the output has settled.
    std::string TakeOutput() {
        // No real size equals SIZE_MAX, so the loop needs at least two rounds, about 80 ms, even
        // when nothing was written. Output counts as settled when its size is the same after
        // another 40 ms. The lock is taken after the sleep and released each round, so the reader
        // can append in between.
        size_t last = SIZE_MAX;
        while (true) {
            std::this_thread::sleep_for(40ms);
            std::lock_guard lock(mutex_);
            if (output_.size() == last) break;
            last = output_.size();
        }
        std::lock_guard lock(mutex_);
        return std::exchange(output_, {});
    }

    // Bytes written to the master reach the driver as typed input.
    void Type(const std::string& bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    int master_ = -1;
    int slave_ = -1;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    // Guards output_, which the reader thread appends to and the test thread takes.
    std::mutex mutex_;
    std::string output_;
    std::unique_ptr<Driver> driver_;
};

// Whether one of the SGR sequences in the output (ESC [ params m) carries the parameter.
bool HasSgrParam(const std::string& output, const std::string& param) {
    size_t at = 0;
    while ((at = output.find("\x1b[", at)) != std::string::npos) {
        at += 2;
        const size_t end = output.find_first_not_of("0123456789;", at);
        // Another kind of sequence, such as ESC [ ? 1049 h, stops at a character other than m. The
        // position is already behind its ESC [, so the search goes on from there.
        if (end == std::string::npos || output[end] != 'm') continue;
        // The added semicolons make just whole parameters match: ";93;44;" contains ";44;" but not
        // ";4;".
        const std::string params = ";" + output.substr(at, end - at) + ";";
        if (params.find(";" + param + ";") != std::string::npos) return true;
    }
    return false;
}

// A full 80x25 screen without a blank cell, so drawing all of it takes at least 2000 bytes of
// glyphs. One attribute everywhere, 0x1E, is bright yellow on blue.
ScreenBuffer PatternScreen() {
    ScreenBuffer screen(80, 25);
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 80; ++x) screen.Put(x, y, {static_cast<uint8_t>('A' + (x + y) % 26), 0x1E});
    }
    return screen;
}

TEST_F(CursesDriverTest, OpensWithTheTerminalSizeAndModes) {
    EXPECT_EQ(driver_->Width(), 80);
    EXPECT_EQ(driver_->Height(), 25);
    EXPECT_EQ(driver_->Colors(), ColorDepth::Colors16);
    const std::string output = TakeOutput();
    EXPECT_NE(output.find("\x1b[?1049h"), std::string::npos);  // alternate screen
    // Mouse reports while a button is held, mouse positions in the SGR form, and bracketed paste.
    EXPECT_NE(output.find("\x1b[?1002h\x1b[?1006h\x1b[?2004h"), std::string::npos);
    EXPECT_NE(output.find("\x1b[?1h\x1b="), std::string::npos);           // keypad transmit mode
    EXPECT_NE(output.find("\x1b[?1036s\x1b[?1036h"), std::string::npos);  // Alt as ESC, kept first
}

TEST_F(CursesDriverTest, CopiedTextGoesToTheTerminalClipboard) {
    TakeOutput();
    // The text is taken as code page 437, so 0x82 is é, two bytes in UTF-8. CR LF becomes a single
    // LF, and the result goes out in base64 within an OSC 52 sequence ended by BEL.
    driver_->SetClipboard("caf\x82\r\n");
    EXPECT_EQ(TakeOutput(), "\x1b]52;c;Y2Fmw6kK\x07");  // "café\n"
}

TEST_F(CursesDriverTest, SendsOnlyTheCellsThatChanged) {
    TakeOutput();
    ScreenBuffer screen = PatternScreen();
    driver_->Present(screen);
    const std::string full = TakeOutput();
    EXPECT_GT(full.size(), 2000u);
    // The low half of 0x1E is 14, bright yellow, sent as 93; the high half is 1, blue, sent as 44.
    EXPECT_TRUE(HasSgrParam(full, "93"));  // yellow foreground
    EXPECT_TRUE(HasSgrParam(full, "44"));  // blue background
    EXPECT_NE(full.find("\x1b[93;44m"), std::string::npos) << "one sequence per change of attribute";

    driver_->Present(screen);
    EXPECT_EQ(TakeOutput(), "");

    screen.Put(40, 12, {0xCD, 0x1E});
    driver_->Present(screen);
    const std::string one = TakeOutput();
    // Cells count from 0 and the terminal from 1, so column 40 in row 12 is addressed as 13;41.
    EXPECT_EQ(one, "\x1b[13;41H═") << "a move and the glyph, in the attributes already set";

    driver_->Suspend();
    const std::string suspended = TakeOutput();
    EXPECT_NE(suspended.find("\x1b[?1002l"), std::string::npos);
    EXPECT_NE(suspended.find("\x1b[?1049l"), std::string::npos);
    driver_->Resume();
    driver_->Present(screen);
    // The screen is the same as before, but its contents on the terminal are no longer known after
    // a suspend, so all of it is sent again.
    EXPECT_GT(TakeOutput().size(), 2000u);
}

TEST_F(CursesDriverTest, EveryByteIsDrawnAsItsGlyph) {
    ScreenBuffer screen(80, 25);
    // Fills four rows of 64 cells. Control codes are among them and must come out as glyphs: 0x1B
    // as an arrow, 0x0A as ◙, not as an escape or a line feed.
    for (int c = 0; c < 256; ++c) screen.Put(c % 64, c / 64, {static_cast<uint8_t>(c), 0x07});
    driver_->Present(screen);
    const std::string output = TakeOutput();
    for (const char* glyph : {"☺", "♥", "◙", "►", "‼", "←", "▼", "⌂", "Ç", "₧", "░", "╬", "█", "α", "■"}) {
        EXPECT_NE(output.find(glyph), std::string::npos) << glyph;
    }
}

TEST_F(CursesDriverTest, ANoticeTakesTheScreensPlaceUntilTheNextFrame) {
    ScreenBuffer screen = PatternScreen();
    driver_->Present(screen);
    TakeOutput();
    driver_->PresentNotice("Needs a terminal of at least 80\u00D724");
    const std::string notice = TakeOutput();
    EXPECT_NE(notice.find("\x1b[H\x1b[2J"), std::string::npos) << "the terminal is cleared";
    // The notice is centred. It has 34 characters, so (80 - 34) / 2 = 23 columns come before it
    // and it starts in column 24; row 25 / 2 = 12 is the terminal's 13. The multiplication sign is
    // two bytes in UTF-8 but one column.
    EXPECT_NE(notice.find("\x1b[13;24HNeeds a terminal of at least 80\u00D724"), std::string::npos)
        << testing::PrintToString(notice);
    driver_->PresentNotice("Needs a terminal of at least 80\u00D724");
    EXPECT_EQ(TakeOutput(), "") << "an unchanged notice is not written again";
    driver_->Present(screen);
    EXPECT_GT(TakeOutput().size(), 2000u) << "the next frame draws every cell";
}

TEST_F(CursesDriverTest, CursorShapeIsSentWhenItChanges) {
    driver_->Present(ScreenBuffer(80, 25));
    TakeOutput();
    driver_->SetCursor(3, 4, CursorShape::Underline);
    // A timeout of 0 returns at once, yet the call still sends the pending cursor change.
    EXPECT_EQ(driver_->GetEvent(0).Kind, EventKind::None);  // a change waits for a frame or for input
    const std::string underline = TakeOutput();
    // Style 4 is a steady underline and style 2, below, a steady block. Position 3, 4 becomes row
    // 5, column 4.
    EXPECT_NE(underline.find("\x1b[4 q"), std::string::npos);
    EXPECT_NE(underline.find("\x1b[5;4H"), std::string::npos);
    driver_->SetCursor(3, 4, CursorShape::Block);
    driver_->Present(ScreenBuffer(80, 25));
    EXPECT_EQ(TakeOutput(), "\x1b[2 q") << "no move to where the cursor is";
    driver_->SetCursor(3, 4, CursorShape::Block);
    driver_->GetEvent(0);
    EXPECT_EQ(TakeOutput(), "");
}

TEST_F(CursesDriverTest, DecodesTypedKeysAndMouse) {
    // Written in one go, so several events wait in the input and each GetEvent must hand out just
    // the next one.
    Type(
        "\x1bOP"
        "a"
        "\x1b[<0;10;5M");
    InputEvent event = driver_->GetEvent(1000);
    EXPECT_EQ(event.Kind, EventKind::Key);
    // Key codes hold the PC scan code in the high byte and the character in the low one: ESC O P
    // is F1, 3B with no character, and the letter a is 1E with 61.
    EXPECT_EQ(event.KeyCode, 0x3B00);
    EXPECT_EQ(driver_->GetEvent(1000).KeyCode, 0x1E61);
    event = driver_->GetEvent(1000);
    EXPECT_EQ(event.Kind, EventKind::MouseDown);
    // The report says column 10, row 5, counted from 1.
    EXPECT_EQ(event.X, 9);
    EXPECT_EQ(event.Y, 4);
    EXPECT_EQ(driver_->GetEvent(0).Kind, EventKind::None);
}

TEST_F(CursesDriverTest, LoneEscArrivesAfterTheEscapeDelay) {
    Type("\x1b");
    const auto start = std::chrono::steady_clock::now();
    // ESC may be the start of a longer sequence, so the driver has to wait a moment before it
    // reports the key. Returning well before the 2000 ms timeout shows that the escape delay ended
    // the wait.
    const InputEvent event = driver_->GetEvent(2000);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(event.KeyCode, 0x011B);
    EXPECT_LT(waited, 1000ms);
}

TEST_F(CursesDriverTest, HeldButtonWakesGetEventForAutoRepeat) {
    driver_->SetMouseSettings({.DoubleDelay = 8, .RepeatDelay = 1});
    // A press with no release after it. No more bytes arrive, so the second GetEvent has to wake
    // by its own timer.
    Type("\x1b[<0;1;1M");
    EXPECT_EQ(driver_->GetEvent(1000).Kind, EventKind::MouseDown);
    EXPECT_EQ(driver_->GetEvent(1000).Kind, EventKind::MouseAuto);
}

TEST_F(CursesDriverTest, ResizeIsReportedWithTheNewSize) {
    winsize size{};
    size.ws_row = 30;
    size.ws_col = 100;
    ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
    raise(SIGWINCH);  // the test is not in the terminal's session, so send it ourselves
    // The signal was raised before this call, so the resize must be remembered until an event is
    // asked for. The event's X and Y carry the new width and height.
    const InputEvent event = driver_->GetEvent(1000);
    EXPECT_EQ(event.Kind, EventKind::Resize);
    EXPECT_EQ(event.X, 100);
    EXPECT_EQ(event.Y, 30);
    EXPECT_EQ(driver_->Width(), 100);
    EXPECT_EQ(driver_->Height(), 30);
}

TEST_F(CursesDriverTest, SuspendGivesTheShellItsModesAndResumeTakesThemBack) {
    // Echo, line input and signal keys: set for a shell, cleared while the driver reads single
    // keys.
    constexpr tcflag_t Cooked = ECHO | ICANON | ISIG;
    termios modes{};
    driver_->Suspend();
    ASSERT_EQ(tcgetattr(slave_, &modes), 0);
    EXPECT_EQ(modes.c_lflag & Cooked, Cooked);
    EXPECT_EQ(driver_->GetEvent(-1).Kind, EventKind::None);  // never blocks while suspended
    driver_->Resume();
    ASSERT_EQ(tcgetattr(slave_, &modes), 0);
    EXPECT_EQ(modes.c_lflag & Cooked, 0u);
    EXPECT_NE(TakeOutput().find("\x1b[?1002h\x1b[?1006h\x1b[?2004h"), std::string::npos);
}

TEST_F(CursesDriverTest, OnlyOneDriverAtATime) {
    std::string error;
    // The fixture's driver still holds the terminal, so a second one is refused with a reason.
    EXPECT_EQ(OpenCursesDriver(CursesOptions{slave_, slave_, "xterm-256color"}, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(CursesDriverTest, RestoreTerminalGivesTheScreenBack) {
    TakeOutput();
    termios raw{};
    ASSERT_EQ(tcgetattr(slave_, &raw), 0);
    EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG), 0u);
    // Needs no driver object: it acts on the driver that is open. The object lives on, but
    // afterwards it must leave the terminal alone, which is why Present writes nothing and
    // GetEvent returns at once.
    RestoreTerminal();
    termios restored{};
    ASSERT_EQ(tcgetattr(slave_, &restored), 0);
    EXPECT_EQ(restored.c_lflag & (ECHO | ICANON | ISIG), tcflag_t{ECHO | ICANON | ISIG});
    const std::string output = TakeOutput();
    EXPECT_NE(output.find("\x1b[?1002l"), std::string::npos);
    // Puts back the Alt setting that was saved with ?1036s on opening.
    EXPECT_NE(output.find("\x1b[?1036r"), std::string::npos);
    EXPECT_NE(output.find("\x1b[?1l\x1b>"), std::string::npos);
    EXPECT_NE(output.find("\x1b[?1049l"), std::string::npos);
    driver_->Present(PatternScreen());
    EXPECT_EQ(driver_->GetEvent(0).Kind, EventKind::None);
    EXPECT_EQ(TakeOutput(), "");
    // Now another driver may take the terminal.
    std::string error;
    EXPECT_NE(OpenCursesDriver(CursesOptions{slave_, slave_, "xterm-256color"}, &error), nullptr) << error;
}

TEST(CursesDriverOpen, ATerminalThatCannotPositionTheCursorIsRefused) {
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    std::string error;
    EXPECT_EQ(OpenCursesDriver(CursesOptions{slave, slave, "dumb"}, &error), nullptr);
    EXPECT_EQ(error, "terminal 'dumb' cannot position the cursor");
    pollfd fd{master, POLLIN, 0};
    // A result of 0 means the poll timed out, so the terminal was refused before any sequence went
    // to it.
    EXPECT_EQ(poll(&fd, 1, 50), 0) << "nothing was written to it";
    close(slave);
    close(master);
}

TEST(CursesDriverOpen, AnOldTerminalGetsNoneOfTheNewerModes) {
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
    std::string error;
    auto driver = OpenCursesDriver(CursesOptions{slave, slave, "vt100"}, &error);
    ASSERT_NE(driver, nullptr) << error;
    EXPECT_EQ(driver->Colors(), ColorDepth::Mono);
    // The cursor shape and the clipboard text are set to tempt the driver into sequences this
    // terminal does not know.
    driver->SetCursor(1, 1, CursorShape::Underline);
    driver->Present(ScreenBuffer(80, 24));
    driver->SetClipboard("text");
    // Destroyed before the output is read, so that the sequences sent on leaving are searched too.
    driver.reset();
    std::string out;
    char buffer[4096];
    pollfd fd{master, POLLIN, 0};
    while (poll(&fd, 1, 50) > 0) {
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got <= 0) break;
        out.append(buffer, static_cast<size_t>(got));
    }
    // The mode sequences lack their last letter and so match both switching on and switching off.
    // " q" ends a cursor style sequence.
    for (const char* sequence : {"\x1b[?1002", "\x1b[?1006", "\x1b[?2004", " q", "\x1b]52", "\x1b[?1036"}) {
        EXPECT_EQ(out.find(sequence), std::string::npos) << sequence << " in " << testing::PrintToString(out);
    }
    EXPECT_NE(out.find("\x1b[?1h\x1b="), std::string::npos) << "its keypad is still put in transmit mode";
    close(slave);
    close(master);
}

TEST(CursesDriverOpen, UnknownTerminalTypeIsAnError) {
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    std::string error;
    EXPECT_EQ(OpenCursesDriver(CursesOptions{slave, slave, "no-such-terminal-kind"}, &error), nullptr);
    EXPECT_NE(error.find("no-such-terminal-kind"), std::string::npos);
    close(slave);
    close(master);
}

}  // namespace
}  // namespace term

namespace term {
namespace {

// Output of one frame whose only non-blank cell has the attribute attr, on a terminal type.
std::string FrameOn(const char* termName, uint8_t attr, ColorDepth* depth) {
    // Draws a blank frame first and throws its output away, so the result holds just what the one
    // changed cell costs. When the terminal cannot be opened, the text returned has no Q in it,
    // and the caller's check fails with the reason in its message.
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return {};
    std::string error;
    auto driver = OpenCursesDriver(CursesOptions{slave, slave, termName}, &error);
    if (!driver) return "open failed: " + error;
    *depth = driver->Colors();
    // Reads until the terminal has been quiet for 50 ms.
    auto drain = [master] {
        std::string out;
        char buffer[4096];
        pollfd fd{master, POLLIN, 0};
        while (poll(&fd, 1, 50) > 0) {
            const ssize_t got = read(master, buffer, sizeof buffer);
            if (got <= 0) break;
            out.append(buffer, static_cast<size_t>(got));
        }
        return out;
    };
    ScreenBuffer screen(80, 25);
    driver->Present(screen);
    drain();
    screen.Put(10, 10, {'Q', attr});
    driver->Present(screen);
    // Taken before the driver is destroyed, to keep the sequences sent on leaving out of the
    // result.
    std::string out = drain();
    driver.reset();
    close(slave);
    close(master);
    return out;
}

struct DepthCase {
    const char* Name;
    const char* TermName;
    uint8_t Attr;
    ColorDepth Depth;
    // Parameters that must appear somewhere in the output; others may appear as well.
    std::vector<std::string> Expected;
};

// Found by GoogleTest when it prints a parameter; without it the message would show raw bytes.
void PrintTo(const DepthCase& test, std::ostream* out) { *out << test.Name; }

// PC attributes count blue as 1 and red as 4, SGR the other way round: 0x41, blue on red, becomes
// 34 and 41. With sixteen colours 0x9E is 93 on 104. With eight, bold stands in for the bright
// foreground and the background loses its brightness, giving 1, 33 and 44. Without colours only
// bold and reverse remain.
const DepthCase DepthCases[] = {
    {"SixteenColours", "xterm-256color", 0x9E, ColorDepth::Colors16, {"93", "104"}},
    {"SixteenColoursDark", "xterm-256color", 0x41, ColorDepth::Colors16, {"34", "41"}},
    {"EightColoursBoldForBright", "xterm", 0x9E, ColorDepth::Colors8, {"1", "33", "44"}},
    {"MonoReverseForLightBackground", "vt100", 0x70, ColorDepth::Mono, {"7"}},
    {"MonoBoldForBright", "vt100", 0x0F, ColorDepth::Mono, {"1"}},
    {"LinuxConsoleEightColours", "linux", 0x1E, ColorDepth::Colors8, {"1", "33", "44"}},
};

class CursesDriverDepth : public testing::TestWithParam<DepthCase> {};

TEST_P(CursesDriverDepth, MapsTheAttribute) {
    const DepthCase& c = GetParam();
    ColorDepth depth = ColorDepth::Mono;
    const std::string out = FrameOn(c.TermName, c.Attr, &depth);
    EXPECT_EQ(depth, c.Depth);
    EXPECT_NE(out.find('Q'), std::string::npos) << testing::PrintToString(out);
    for (const std::string& param : c.Expected) {
        EXPECT_TRUE(HasSgrParam(out, param)) << param << " in " << testing::PrintToString(out);
    }
}

// The names become part of the test names, so they must be unique and consist of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CursesDriverDepth, testing::ValuesIn(DepthCases),
                         [](const testing::TestParamInfo<DepthCase>& p) { return std::string(p.param.Name); });

// The driver in a child process that dies: the terminal must be given back on the way out.
struct ExitCase {
    const char* Name;
    int Signal;  // 0: exit() without destroying the driver
};

void PrintTo(const ExitCase& test, std::ostream* out) { *out << test.Name; }

const ExitCase ExitCases[] = {
    {"Hangup", SIGHUP},        {"Terminate", SIGTERM}, {"Interrupt", SIGINT},  {"Abort", SIGABRT},
    {"Segmentation", SIGSEGV}, {"BusError", SIGBUS},   {"Arithmetic", SIGFPE}, {"Exit", 0},
};

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro tested above, Clang answers through __has_feature. That question stands in
// an #if of its own because a preprocessor without __has_feature could not parse it in the same
// condition.
#define KELVA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVA_ADDRESS_SANITIZER 1
#endif
#endif

// The sanitizer would take these signals for itself and report them instead of letting the
// driver's handlers give the terminal back: leave them to the program under test.
#ifdef KELVA_ADDRESS_SANITIZER
extern "C" const char* __asan_default_options() { return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0"; }
#endif

class CursesDriverExit : public testing::TestWithParam<ExitCase> {};

TEST_P(CursesDriverExit, RestoresTheTerminal) {
    const ExitCase& c = GetParam();
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
    // Taken before the fork, so these are the modes the child has to leave behind.
    termios before{};
    ASSERT_EQ(tcgetattr(slave, &before), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);  // no core files from the signals
        std::string error;
        auto driver = OpenCursesDriver(CursesOptions{slave, slave, "xterm-256color"}, &error);
        // _exit skips the exit handlers, and the code 3 tells a failed open from the endings under
        // test.
        if (!driver) _exit(3);
        driver->Present(ScreenBuffer(80, 25));
        if (c.Signal != 0) raise(c.Signal);
        // std::exit does not destroy local objects, so the driver's destructor never runs and the
        // terminal must be restored by something that runs at exit.
        std::exit(0);
    }
    std::string out;
    char buffer[4096];
    int status = 0;
    // Keeps reading while the child lives, since a full terminal buffer would block it. The child
    // is asked for only after 100 ms of silence, so its last output is collected as well. The
    // parent's own open slave keeps the terminal alive after the child's end, for the mode check
    // below.
    while (true) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, 100) > 0) {
            const ssize_t got = read(master, buffer, sizeof buffer);
            if (got > 0) out.append(buffer, static_cast<size_t>(got));
            continue;
        }
        if (waitpid(child, &status, WNOHANG) == child) break;
    }
    if (c.Signal != 0) {
        // Restoring must not swallow the signal: the parent still has to see a death by that very
        // signal.
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), c.Signal);
    } else {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    const size_t on = out.find("\x1b[?1002h");
    // The last switching-off is compared with the first switching-on, and leaving the alternate
    // screen is looked for only behind it.
    const size_t off = out.rfind("\x1b[?1002l");
    ASSERT_NE(on, std::string::npos);
    ASSERT_NE(off, std::string::npos);
    EXPECT_LT(on, off);
    EXPECT_NE(out.find("\x1b[?1049l", off), std::string::npos);  // back to the normal screen
    termios after{};
    ASSERT_EQ(tcgetattr(slave, &after), 0);
    EXPECT_EQ(after.c_lflag & (ECHO | ICANON | ISIG), before.c_lflag & (ECHO | ICANON | ISIG));
    close(slave);
    close(master);
}

INSTANTIATE_TEST_SUITE_P(Cases, CursesDriverExit, testing::ValuesIn(ExitCases),
                         [](const testing::TestParamInfo<ExitCase>& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace term

namespace term {
namespace {

// Reads what the terminal shows until the child stops (or ends), and returns it.
std::string ReadUntil(int master, pid_t child, int* status, int options) {
    // With WUNTRACED in options it returns when the child stops, with 0 only when it ends. Either
    // is looked for after 100 ms of silence, so the text includes what was written just before.
    std::string out;
    char buffer[4096];
    while (true) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, 100) > 0) {
            const ssize_t got = read(master, buffer, sizeof buffer);
            if (got > 0) out.append(buffer, static_cast<size_t>(got));
            continue;
        }
        if (waitpid(child, status, WNOHANG | options) == child) return out;
    }
}

TEST(CursesDriverStop, GivesTheTerminalBackWhileStoppedAndTakesItAgain) {
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setpgid(0, 0);  // a group of its own that a stop signal may stop
        std::string error;
        auto driver = OpenCursesDriver(CursesOptions{slave, slave, "xterm-256color"}, &error);
        if (!driver) _exit(3);
        driver->Present(ScreenBuffer(80, 25));
        // Continuing is reported as a Resize with an unchanged size, which makes the program draw
        // again. Exit code 4 says that something else arrived.
        const InputEvent event = driver->GetEvent(10000);  // the redraw request after continuing
        // Done by hand because _exit runs no destructors.
        driver.reset();
        _exit(event.Kind == EventKind::Resize && event.X == 80 ? 0 : 4);
    }
    int status = 0;
    std::string before;
    char buffer[4096];
    // Waits for the mouse mode and at least three quiet polls, because a stop signal sent earlier
    // could reach the child before the driver has the terminal. The quiet polls are counted over
    // the whole loop, and the fiftieth fails the test after about five seconds.
    for (int quiet = 0; quiet < 3 || before.find("\x1b[?1002h") == std::string::npos;) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, 100) <= 0) {
            ++quiet;
            ASSERT_LT(quiet, 50) << "the driver did not start";
            continue;
        }
        const ssize_t got = read(master, buffer, sizeof buffer);
        ASSERT_GT(got, 0);
        before.append(buffer, static_cast<size_t>(got));
    }
    kill(child, SIGTSTP);
    std::string stopped = ReadUntil(master, child, &status, WUNTRACED);
    ASSERT_TRUE(WIFSTOPPED(status)) << status;
    EXPECT_NE(stopped.find("\x1b[?1002l"), std::string::npos);
    EXPECT_NE(stopped.find("\x1b[?1049l"), std::string::npos);
    termios modes{};
    // Read while the child is stopped: these are the modes a shell would find.
    ASSERT_EQ(tcgetattr(slave, &modes), 0);
    EXPECT_EQ(modes.c_lflag & (ECHO | ICANON), tcflag_t{ECHO | ICANON});

    kill(child, SIGCONT);
    const std::string again = ReadUntil(master, child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The first output was read before the stop, so these sequences can only come from taking the
    // terminal again.
    EXPECT_NE(again.find("\x1b[?1049h"), std::string::npos);
    EXPECT_NE(again.find("\x1b[?1002h"), std::string::npos);
    close(slave);
    close(master);
}

// A program that holds the termination signals: the signal interrupts nothing, arrives as
// a Terminate event (a second one before it is taken changes nothing), and wakes a GetEvent
// that waits for ever; EndBySignal then gives the terminal back, writes the report and
// ends the process by the first signal.
class CursesDriverHeld : public testing::TestWithParam<ExitCase> {};

TEST_P(CursesDriverHeld, SignalBecomesAnEventAndEndBySignalEndsWithIt) {
    const int signal = GetParam().Signal;
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
    int report[2];
    // Becomes the child's standard error, which keeps the report apart from the screen output.
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        dup2(report[1], STDERR_FILENO);
        std::string error;
        auto driver = OpenCursesDriver(CursesOptions{slave, slave, "xterm-256color"}, &error);
        if (!driver) _exit(3);
        // Must come before the sender starts, or the first signal would end the child at once.
        driver->HoldTerminationSignals(true);
        driver->Present(ScreenBuffer(80, 25));
        // A read under way when the signal comes goes on (as a save does), and the signal
        // waits for the next GetEvent; one that comes while GetEvent waits wakes it.
        int work[2];
        if (pipe(work) != 0) _exit(5);
        // The signal is sent twice after 50 ms, while the main thread is in read. At 100 ms a byte
        // completes that read, and at 200 ms SIGHUP comes while the second GetEvent waits. Had the
        // repeated signal been queued, that GetEvent would return it instead of SIGHUP.
        std::thread sender([signal, &work] {
            // The signals go to the main thread, in its read and its GetEvent.
            sigset_t mask;
            sigfillset(&mask);
            pthread_sigmask(SIG_BLOCK, &mask, nullptr);
            std::this_thread::sleep_for(50ms);
            kill(getpid(), signal);
            kill(getpid(), signal);
            std::this_thread::sleep_for(50ms);
            if (write(work[1], "x", 1) != 1) _exit(6);
            std::this_thread::sleep_for(100ms);
            kill(getpid(), SIGHUP);
        });
        char byte = 0;
        // Getting the byte, not an interrupted call, shows that the read went on through the
        // signals.
        if (read(work[0], &byte, 1) != 1) _exit(7);
        const InputEvent event = driver->GetEvent(-1);
        const InputEvent next = driver->GetEvent(-1);
        sender.join();
        // Each exit code in the child stands for one failed step, and the parent prints the
        // status.
        if (event.Kind != EventKind::Terminate || event.X != signal) _exit(4);
        if (next.Kind != EventKind::Terminate || next.X != SIGHUP) _exit(8);
        EndBySignal(event.X, {"saved A", "saved B"});
    }
    // The parent's copy of the write end has to go, or the last read loop would never see the end
    // of the pipe.
    close(report[1]);
    int status = 0;
    const std::string out = ReadUntil(master, child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    // The first signal counts, not the SIGHUP taken after it.
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos) << "the terminal was not given back";
    std::string lines;
    char buffer[256];
    // Read after the child's end: the report is short enough to wait in the pipe, and the loop
    // stops when no writer is left.
    for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;)
        lines.append(buffer, static_cast<size_t>(got));
    EXPECT_EQ(lines, "saved A\nsaved B\n");
    close(report[0]);
    close(slave);
    close(master);
}

const ExitCase HeldCases[] = {{"Hangup", SIGHUP}, {"Terminate", SIGTERM}, {"Interrupt", SIGINT}, {"Quit", SIGQUIT}};

INSTANTIATE_TEST_SUITE_P(Cases, CursesDriverHeld, testing::ValuesIn(HeldCases),
                         [](const testing::TestParamInfo<ExitCase>& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace term
