// The curses driver on a pseudo-terminal of its own, so no real terminal is needed.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <string>
#include <thread>

#include "term/driver.h"

namespace term {
namespace {

using namespace std::chrono_literals;

class CursesDriverTest : public testing::Test {
protected:
    void SetUp() override {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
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
        driver_.reset();
        stop_ = true;
        close(slave_);
        reader_.join();
        close(master_);
    }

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

    void Type(const std::string& bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    int master_ = -1;
    int slave_ = -1;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string output_;
    std::unique_ptr<Driver> driver_;
};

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
    EXPECT_NE(output.find("\x1b[?1002h\x1b[?1006h\x1b[?2004h"), std::string::npos);
}

TEST_F(CursesDriverTest, SendsOnlyTheCellsThatChanged) {
    TakeOutput();
    ScreenBuffer screen = PatternScreen();
    driver_->Present(screen);
    const std::string full = TakeOutput();
    EXPECT_GT(full.size(), 2000u);
    EXPECT_NE(full.find("\x1b[93m"), std::string::npos);  // yellow foreground
    EXPECT_NE(full.find("\x1b[44m"), std::string::npos);  // blue background

    driver_->Present(screen);
    EXPECT_EQ(TakeOutput(), "");

    screen.Put(40, 12, {0xCD, 0x1E});
    driver_->Present(screen);
    const std::string one = TakeOutput();
    EXPECT_NE(one.find("═"), std::string::npos);
    EXPECT_LT(one.size(), 48u) << testing::PrintToString(one);

    driver_->Suspend();
    const std::string suspended = TakeOutput();
    EXPECT_NE(suspended.find("\x1b[?1002l"), std::string::npos);
    EXPECT_NE(suspended.find("\x1b[?1049l"), std::string::npos);
    driver_->Resume();
    driver_->Present(screen);
    EXPECT_GT(TakeOutput().size(), 2000u);
}

TEST_F(CursesDriverTest, EveryByteIsDrawnAsItsGlyph) {
    ScreenBuffer screen(80, 25);
    for (int c = 0; c < 256; ++c) screen.Put(c % 64, c / 64, {static_cast<uint8_t>(c), 0x07});
    driver_->Present(screen);
    const std::string output = TakeOutput();
    for (const char* glyph : {"☺", "♥", "◙", "►", "‼", "←", "▼", "⌂", "Ç", "₧", "░", "╬", "█", "α", "■"}) {
        EXPECT_NE(output.find(glyph), std::string::npos) << glyph;
    }
}

TEST_F(CursesDriverTest, CursorShapeIsSentWhenItChanges) {
    TakeOutput();
    driver_->SetCursor(3, 4, CursorShape::Underline);
    const std::string underline = TakeOutput();
    EXPECT_NE(underline.find("\x1b[4 q"), std::string::npos);
    EXPECT_NE(underline.find("\x1b[5;4H"), std::string::npos);
    driver_->SetCursor(3, 4, CursorShape::Block);
    EXPECT_NE(TakeOutput().find("\x1b[2 q"), std::string::npos);
    driver_->SetCursor(3, 4, CursorShape::Block);
    EXPECT_EQ(TakeOutput(), "");
}

TEST_F(CursesDriverTest, DecodesTypedKeysAndMouse) {
    Type("\x1bOP" "a" "\x1b[<0;10;5M");
    InputEvent event = driver_->GetEvent(1000);
    EXPECT_EQ(event.Kind, EventKind::Key);
    EXPECT_EQ(event.KeyCode, 0x3B00);
    EXPECT_EQ(driver_->GetEvent(1000).KeyCode, 0x1E61);
    event = driver_->GetEvent(1000);
    EXPECT_EQ(event.Kind, EventKind::MouseDown);
    EXPECT_EQ(event.X, 9);
    EXPECT_EQ(event.Y, 4);
    EXPECT_EQ(driver_->GetEvent(0).Kind, EventKind::None);
}

TEST_F(CursesDriverTest, LoneEscArrivesAfterTheEscapeDelay) {
    Type("\x1b");
    const auto start = std::chrono::steady_clock::now();
    const InputEvent event = driver_->GetEvent(2000);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(event.KeyCode, 0x011B);
    EXPECT_LT(waited, 1000ms);
}

TEST_F(CursesDriverTest, HeldButtonWakesGetEventForAutoRepeat) {
    driver_->SetMouseSettings({.DoubleDelay = 8, .RepeatDelay = 1});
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
    const InputEvent event = driver_->GetEvent(1000);
    EXPECT_EQ(event.Kind, EventKind::Resize);
    EXPECT_EQ(event.X, 100);
    EXPECT_EQ(event.Y, 30);
    EXPECT_EQ(driver_->Width(), 100);
    EXPECT_EQ(driver_->Height(), 30);
}

TEST_F(CursesDriverTest, OnlyOneDriverAtATime) {
    std::string error;
    EXPECT_EQ(OpenCursesDriver(CursesOptions{slave_, slave_, "xterm-256color"}, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(CursesDriverTest, RestoreTerminalGivesTheScreenBack) {
    TakeOutput();
    RestoreTerminal();
    const std::string output = TakeOutput();
    EXPECT_NE(output.find("\x1b[?1002l"), std::string::npos);
    EXPECT_NE(output.find("\x1b[?1049l"), std::string::npos);
    driver_->Present(PatternScreen());
    EXPECT_EQ(driver_->GetEvent(0).Kind, EventKind::None);
    EXPECT_EQ(TakeOutput(), "");
    // Now another driver may take the terminal.
    std::string error;
    EXPECT_NE(OpenCursesDriver(CursesOptions{slave_, slave_, "xterm-256color"}, &error), nullptr) << error;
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
