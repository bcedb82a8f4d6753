// A pseudo-terminal whose output side is counted by a reader thread, and the curses driver
// opened on it: what the benchmarks use to count the bytes a frame costs.
#pragma once

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "term/driver.h"

namespace bench {

class CountingTerminal {
public:
    CountingTerminal(int width, int height) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(height);
        size.ws_col = static_cast<unsigned short>(width);
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
        reader_ = std::thread([this] {
            char buffer[16384];
            while (!stop_) {
                pollfd fd{master_, POLLIN, 0};
                if (poll(&fd, 1, 10) <= 0) continue;
                const ssize_t got = read(master_, buffer, sizeof buffer);
                if (got <= 0) break;
                bytes_ += static_cast<size_t>(got);
                std::lock_guard lock(mutex_);
                output_.append(buffer, static_cast<size_t>(got));
                if (output_.size() > MaxKept) output_.erase(0, output_.size() - MaxKept);
            }
        });
    }
    ~CountingTerminal() {
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        if (slave_ >= 0) close(slave_);
        if (master_ >= 0) close(master_);
    }
    CountingTerminal(const CountingTerminal&) = delete;
    CountingTerminal& operator=(const CountingTerminal&) = delete;

    bool IsOpen() const { return slave_ >= 0; }
    int Slave() const { return slave_; }

    // Bytes written since the last call, once the output has settled.
    size_t TakeBytes() {
        size_t last = SIZE_MAX;
        while (bytes_ != last) {
            last = bytes_;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        std::lock_guard lock(mutex_);
        last_ = std::exchange(output_, {});
        return bytes_.exchange(0);
    }

    // The bytes counted by the last TakeBytes (the last few kilobytes of them), made readable.
    std::string LastBytesText() const {
        std::string text;
        for (char c : last_) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte == 0x1B) {
                text += "\\e";
            } else if (byte < 0x20 || byte == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
                text += escaped;
            } else {
                text += c;
            }
        }
        return text;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    std::atomic<size_t> bytes_{0};
    static constexpr size_t MaxKept = 16384;
    std::mutex mutex_;
    std::string output_;
    std::string last_;
};

// The curses driver on the terminal's other side, as an xterm-256color terminal.
inline std::unique_ptr<term::Driver> OpenCurses(CountingTerminal& terminal) {
    if (!terminal.IsOpen()) return nullptr;
    term::CursesOptions options;
    options.InputFd = terminal.Slave();
    options.OutputFd = terminal.Slave();
    options.TermName = "xterm-256color";
    std::string error;
    auto driver = term::OpenCursesDriver(options, &error);
    if (!driver) std::fprintf(stderr, "cannot open the driver: %s\n", error.c_str());
    return driver;
}

}  // namespace bench
