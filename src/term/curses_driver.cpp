// The terminal driver. ncurses reads the terminfo entry; the frames are written here with the
// entry's strings, because ncurses' own updates cost a terminal line twice the bytes (an
// attribute reset after every refresh, colours in separate sequences, moves that go nowhere).
// Keys and mouse are read straight from the input descriptor and go through InputDecoder,
// because ncurses' key tables differ from one TERM to the next.
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clipboard_sequence.h"
#include "frame_writer.h"
#include "notice_layout.h"
#include "signal_guard.h"
#include "term/cp437.h"
#include "term/driver.h"
#include "term/input_decoder.h"
#include "term/mouse_tracker.h"
#include "terminal_caps.h"
#include "terminal_features.h"

namespace term {

namespace {

constexpr std::string_view MouseOn = "\x1b[?1002h\x1b[?1006h";
constexpr std::string_view MouseOff = "\x1b[?1006l\x1b[?1002l";
constexpr std::string_view PasteOn = "\x1b[?2004h";
constexpr std::string_view PasteOff = "\x1b[?2004l";
// Kept as the user had it: saved before it is set, restored at the end.
constexpr std::string_view MetaEscapeOn = "\x1b[?1036s\x1b[?1036h";
constexpr std::string_view MetaEscapeOff = "\x1b[?1036r";
constexpr std::string_view CursorUnderline = "\x1b[4 q";
constexpr std::string_view CursorBlock = "\x1b[2 q";
constexpr std::string_view CursorDefault = "\x1b[0 q";
constexpr size_t ReadChunk = 4096;
constexpr int FallbackWidth = 80;
constexpr int FallbackHeight = 24;

// The steady clock does not jump when the system time is set, so the escape delay, auto-repeat and
// timeouts measured with it stay right.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool IsUtf8Locale() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The glyphs go out as UTF-8 whatever the locale; only LC_CTYPE is set, so that number formats
// and collation of the layers above stay as they were.
void ChooseUtf8Locale() {
    std::setlocale(LC_CTYPE, "");
    // A failed setlocale leaves the locale as it was, so without C.UTF-8 the user's own character
    // type stays in force.
    if (!IsUtf8Locale()) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Writes past the buffers of ncurses, straight to the descriptor. A short write goes on with the
// remainder and an interrupted one is repeated; on another error the rest is given up without a
// report.
void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

class CursesDriver;
CursesDriver* openDriver = nullptr;  // the one terminal of the process

class CursesDriver : public Driver {
public:
    ~CursesDriver() override { Shutdown(); }

    bool Open(const CursesOptions& options, std::string* error);
    void Shutdown();

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Present(const ScreenBuffer& screen) override;
    void PresentNotice(std::string_view text) override;
    void SetCursor(int x, int y, CursorShape shape) override;
    ColorDepth Colors() const override { return features_.Depth; }
    InputEvent GetEvent(int timeoutMs) override;
    int64_t NowMs() const override { return term::NowMs(); }
    void SetMouseSettings(const MouseSettings& settings) override { tracker_.SetSettings(settings); }
    void SetClipboard(std::string_view text) override;
    void Suspend() override;
    void Resume() override;
    void HoldTerminationSignals(bool isHeld) override { signal_guard::HoldTermination(isHeld); }

private:
    std::string StartBytes() const;
    std::string RestoreBytes() const;
    void GiveBack();
    void SetRawInput();
    void RestoreInput();
    void AppendCursor(std::string& out);
    void FlushCursor();
    bool QuerySize(int& width, int& height) const;
    void HandleResize();
    void TakeBackAfterStop();
    void ReadInput(int64_t now);
    void Decode(std::vector<DecodedInput>& items, int64_t now);

    int inFd_ = -1;
    int outFd_ = -1;
    bool isOpen_ = false;
    bool isSuspended_ = false;
    // Set at the end of input or on a read error; GetEvent then leaves the input out of its poll,
    // which would otherwise report it ready again and again.
    bool isInputClosed_ = false;
    // The write end is handed to signal_guard; a byte arriving on the read end ends the poll in
    // GetEvent and makes it check the size.
    int wakePipe_[2] = {-1, -1};
    int ttyFd_ = -1;  // our own descriptor of the terminal, when standard ones were redirected
    bool hasInputModes_ = false;
    termios inputModes_{};
    int escapeDelayMs_ = 25;

    terminfo_probe::TerminalCaps caps_;
    TerminalFeatures features_;
    std::optional<FrameWriter> writer_;
    int width_ = 0;
    int height_ = 0;
    ScreenBuffer shown_;
    bool forceFull_ = true;
    std::string notice_;  // the notice shown in place of the screen
    bool isNoticeShown_ = false;
    bool isClearPending_ = false;

    int cursorX_ = 0;
    int cursorY_ = 0;
    CursorShape cursorShape_ = CursorShape::Hidden;
    CursorShape sentShape_ = CursorShape::Hidden;
    bool isShapeSent_ = false;
    bool isCursorPending_ = false;

    InputDecoder decoder_;
    MouseTracker tracker_;
    int64_t lastByteMs_ = 0;
    std::deque<InputEvent> events_;
};

bool CursesDriver::Open(const CursesOptions& options, std::string* error) {
    auto fail = [this, error](std::string message) {
        if (error) *error = std::move(message);
        if (ttyFd_ >= 0) close(ttyFd_);
        ttyFd_ = -1;
        return false;
    };
    inFd_ = options.InputFd >= 0 ? options.InputFd : STDIN_FILENO;
    outFd_ = options.OutputFd >= 0 ? options.OutputFd : STDOUT_FILENO;
    escapeDelayMs_ = options.EscapeDelayMs > 0 ? options.EscapeDelayMs : 25;
    std::string termName = options.TermName;
    if (termName.empty()) {
        const char* fromEnvironment = std::getenv("TERM");
        if (fromEnvironment == nullptr || *fromEnvironment == '\0') {
            return fail("TERM is not set: the type of the terminal is unknown");
        }
        termName = fromEnvironment;
    }
    if (!terminfo_probe::Load(termName, caps_)) return fail("cannot use the terminal type \"" + termName + "\"");
    if (caps_.CursorAddress.empty()) return fail("terminal '" + termName + "' cannot position the cursor");

    // Redirected standard input or output: the keys and the screen are still the terminal's.
    const bool needsInput = options.InputFd < 0 && !isatty(inFd_);
    const bool needsOutput = options.OutputFd < 0 && !isatty(outFd_);
    if (needsInput || needsOutput) {
        ttyFd_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (ttyFd_ < 0) return fail("not running in a terminal");
        if (needsInput) inFd_ = ttyFd_;
        if (needsOutput) outFd_ = ttyFd_;
    }

    ChooseUtf8Locale();
    TerminalEnvironment environment;
    environment.NoColor = Environment("NO_COLOR");
    environment.InsideTmux = !Environment("TMUX").empty();
    features_ = DecideFeatures(caps_, environment);
    writer_.emplace(caps_, features_.Depth);

    signal_guard::Prepare(isatty(inFd_) ? inFd_ : -1, isatty(outFd_) ? outFd_ : -1);
    // The shell's modes of the input, before they are changed.
    hasInputModes_ = isatty(inFd_) && tcgetattr(inFd_, &inputModes_) == 0;
    SetRawInput();

    if (pipe(wakePipe_) == 0) {
        for (int fd : wakePipe_) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    } else {
        wakePipe_[0] = wakePipe_[1] = -1;
    }

    if (!QuerySize(width_, height_)) {
        width_ = caps_.Columns > 0 ? caps_.Columns : FallbackWidth;
        height_ = caps_.Lines > 0 ? caps_.Lines : FallbackHeight;
    }
    shown_.Resize(width_, height_);

    WriteAll(outFd_, StartBytes());
    signal_guard::Arm(RestoreBytes(), wakePipe_[1]);
    signal_guard::SetActive(true);
    isOpen_ = true;
    return true;
}

// The alternate screen, the keypad in transmit mode (so that Del is not a local edit key),
// the modes this terminal understands, a clear screen and no cursor until one is placed.
std::string CursesDriver::StartBytes() const {
    std::string bytes = caps_.EnterScreen;
    bytes += caps_.KeypadTransmit;
    if (writer_->NeedsMarginsOff()) bytes += caps_.AutoMarginOff;
    if (features_.MetaSendsEscape) bytes += MetaEscapeOn;
    if (features_.Mouse) bytes += MouseOn;
    if (features_.BracketedPaste)
        bytes += caps_.BracketedPasteOn.empty() ? std::string(PasteOn) : caps_.BracketedPasteOn;
    bytes += caps_.ExitAttributes;
    bytes += caps_.Clear;
    bytes += caps_.CursorInvisible;
    return bytes;
}

// Everything StartBytes changed, undone; also what a signal handler writes.
std::string CursesDriver::RestoreBytes() const {
    std::string bytes;
    if (features_.BracketedPaste)
        bytes += caps_.BracketedPasteOff.empty() ? std::string(PasteOff) : caps_.BracketedPasteOff;
    if (features_.Mouse) bytes += MouseOff;
    if (features_.MetaSendsEscape) bytes += MetaEscapeOff;
    if (features_.CursorShape) bytes += CursorDefault;
    if (writer_->NeedsMarginsOff()) bytes += caps_.AutoMarginOn;
    bytes += caps_.KeypadLocal;
    bytes += caps_.ExitAttributes;
    bytes += caps_.CursorNormal;
    bytes += caps_.ExitScreen;
    return bytes;
}

// The cursor goes to the bottom line first: without an alternate screen the picture stays and
// the shell's prompt comes below it, and tmux keeps a resized alternate screen's lines in the
// history unless the cursor is there.
void CursesDriver::GiveBack() {
    std::string bytes;
    if (height_ > 0) bytes += terminfo_probe::Format(caps_.CursorAddress, height_ - 1, 0);
    if (caps_.ExitScreen.empty() && height_ > 0) {
        bytes += caps_.ExitAttributes;
        bytes += "\r\n";
    }
    bytes += RestoreBytes();
    WriteAll(outFd_, bytes);
    RestoreInput();
}

// Raw input, so that every key and Ctrl+C, Ctrl+S, Ctrl+Z arrive as bytes.
void CursesDriver::SetRawInput() {
    if (!hasInputModes_) return;
    // Starts from the saved modes, not the current ones, so calling it again after a Suspend gives
    // the same result.
    termios raw = inputModes_;
    // With ICRNL off Enter arrives as byte 13, and with IXON off Ctrl-S and Ctrl-Q reach the
    // program. ISIG off in the next step lets Ctrl-C come in as byte 3 instead of raising SIGINT.
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
    // A read returns as soon as one byte is there; the waiting is done by poll.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(inFd_, TCSANOW, &raw);
}

void CursesDriver::RestoreInput() {
    if (hasInputModes_) tcsetattr(inFd_, TCSANOW, &inputModes_);
}

// Asks the output first and then the input, as one of them may be a file. A size of zero counts as
// unknown; on false the arguments are left untouched.
bool CursesDriver::QuerySize(int& width, int& height) const {
    winsize size{};
    for (int fd : {outFd_, inFd_}) {
        if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
            width = size.ws_col;
            height = size.ws_row;
            return true;
        }
    }
    return false;
}

void CursesDriver::Shutdown() {
    if (!isOpen_) return;
    isOpen_ = false;
    if (!isSuspended_) GiveBack();
    signal_guard::SetActive(false);
    signal_guard::Disarm();
    for (int& fd : wakePipe_) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    if (ttyFd_ >= 0) close(ttyFd_);
    ttyFd_ = -1;
    if (openDriver == this) openDriver = nullptr;
}

void CursesDriver::Present(const ScreenBuffer& screen) {
    TakeBackAfterStop();
    if (!isOpen_ || isSuspended_) return;
    isNoticeShown_ = false;
    std::string out;
    // After a resize the terminal may have moved or kept the old picture in ways of its own.
    if (isClearPending_) out += caps_.Clear;
    isClearPending_ = false;
    writer_->Draw(shown_, screen, forceFull_, cursorX_, cursorY_, out);
    forceFull_ = false;
    AppendCursor(out);
    WriteAll(outFd_, out);
}

// A cursor change waits for the frame that usually follows it, or goes out before the driver
// waits for input.
void CursesDriver::FlushCursor() {
    if (!isCursorPending_ || !isOpen_ || isSuspended_) return;
    std::string out;
    AppendCursor(out);
    WriteAll(outFd_, out);
}

// Written with the terminfo entry's own strings rather than through the frames, so that the
// frames keep what they last showed; the next frame draws every cell again.
void CursesDriver::PresentNotice(std::string_view text) {
    TakeBackAfterStop();
    if (!isOpen_ || isSuspended_) return;
    if (isNoticeShown_ && text == notice_) return;
    notice_ = std::string(text);
    isNoticeShown_ = true;
    const std::vector<std::u32string> lines = WrapNotice(text, width_);
    std::string out = caps_.ExitAttributes + caps_.Clear;
    const int top = std::max((height_ - static_cast<int>(lines.size())) / 2, 0);
    for (int i = 0; i < static_cast<int>(lines.size()) && top + i < height_; ++i) {
        const std::u32string& line = lines[static_cast<std::size_t>(i)];
        const int left = std::max((width_ - static_cast<int>(line.size())) / 2, 0);
        if (!caps_.CursorAddress.empty()) out += terminfo_probe::Format(caps_.CursorAddress, top + i, left);
        for (const char32_t c : line) AppendUtf8(out, c);
        if (caps_.CursorAddress.empty()) out += "\r\n";
    }
    out += caps_.CursorInvisible;
    WriteAll(outFd_, out);
    cursorShape_ = CursorShape::Hidden;
    sentShape_ = CursorShape::Hidden;
    isShapeSent_ = true;
    // The terminal no longer shows what the writer last drew: the next frame is whole.
    writer_->Forget();
    forceFull_ = true;
}

void CursesDriver::SetCursor(int x, int y, CursorShape shape) {
    const bool changed = x != cursorX_ || y != cursorY_ || shape != cursorShape_;
    cursorX_ = x;
    cursorY_ = y;
    cursorShape_ = shape;
    if (changed) isCursorPending_ = true;
}

void CursesDriver::AppendCursor(std::string& out) {
    isCursorPending_ = false;
    const bool isInside = cursorX_ >= 0 && cursorY_ >= 0 && cursorX_ < width_ && cursorY_ < height_;
    const CursorShape shape = isInside ? cursorShape_ : CursorShape::Hidden;
    const bool shapeChanged = !isShapeSent_ || shape != sentShape_;
    if (shape == CursorShape::Hidden) {
        if (shapeChanged) out += caps_.CursorInvisible;
    } else {
        writer_->MoveCursor(shown_, cursorX_, cursorY_, out);
        if (shapeChanged) {
            if (!isShapeSent_ || sentShape_ == CursorShape::Hidden) out += caps_.CursorNormal;
            if (features_.CursorShape) out += shape == CursorShape::Underline ? CursorUnderline : CursorBlock;
        }
    }
    sentShape_ = shape;
    isShapeSent_ = true;
}

void CursesDriver::SetClipboard(std::string_view text) {
    if (!isOpen_ || isSuspended_ || !features_.Clipboard) return;
    WriteAll(outFd_, ClipboardSequence(text, caps_.SetClipboard));
}

void CursesDriver::Suspend() {
    if (!isOpen_ || isSuspended_) return;
    GiveBack();
    signal_guard::SetActive(false);
    tracker_.Reset();
    isSuspended_ = true;
}

void CursesDriver::Resume() {
    if (!isOpen_ || !isSuspended_) return;
    isSuspended_ = false;
    tracker_.Reset();
    SetRawInput();
    signal_guard::SetActive(true);
    WriteAll(outFd_, StartBytes());
    writer_->Forget();
    isShapeSent_ = false;
    forceFull_ = true;
    isNoticeShown_ = false;
    // The shell may have left bytes or changed the size.
    decoder_ = InputDecoder();
    HandleResize();
}

// The process was stopped (SIGTSTP), and the signal handler gave the terminal back behind
// the driver's back; now that it runs again, take the terminal as after a Suspend.
void CursesDriver::TakeBackAfterStop() {
    if (!signal_guard::TakeContinued() || !isOpen_ || isSuspended_) return;
    isSuspended_ = true;
    Resume();
    // Whatever the size, the screen must be drawn again.
    if (events_.empty() || events_.back().Kind != EventKind::Resize) {
        InputEvent event;
        event.Kind = EventKind::Resize;
        event.X = width_;
        event.Y = height_;
        events_.push_back(event);
    }
}

void CursesDriver::HandleResize() {
    int width = 0;
    int height = 0;
    if (!QuerySize(width, height) || (width == width_ && height == height_)) return;
    width_ = width;
    height_ = height;
    shown_.Resize(width_, height_);
    writer_->Forget();
    forceFull_ = true;
    isNoticeShown_ = false;
    isClearPending_ = true;
    InputEvent event;
    event.Kind = EventKind::Resize;
    event.X = width_;
    event.Y = height_;
    events_.push_back(event);
}

// Moves decoded items to the event queue in the order they were typed. Keys go in directly; a
// mouse report passes through the tracker, which may add any number of events, none included.
void CursesDriver::Decode(std::vector<DecodedInput>& items, int64_t now) {
    std::vector<InputEvent> mouse;
    for (const DecodedInput& item : items) {
        if (!item.IsMouse) {
            events_.push_back(item.Key);
            continue;
        }
        mouse.clear();
        tracker_.Report(item.Mouse, now, mouse);
        events_.insert(events_.end(), mouse.begin(), mouse.end());
    }
    items.clear();
}

void CursesDriver::ReadInput(int64_t now) {
    char buffer[ReadChunk];
    const ssize_t got = read(inFd_, buffer, sizeof buffer);
    if (got > 0) {
        std::vector<DecodedInput> items;
        decoder_.Feed(std::string_view(buffer, static_cast<size_t>(got)), items);
        // The escape delay counts from the last byte received, so a sequence arriving in slow
        // pieces gets the full delay after each piece.
        lastByteMs_ = now;
        Decode(items, now);
        return;
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
    // The terminal is gone. On a real terminal that is a hangup; otherwise stop reading.
    isInputClosed_ = true;
    if (isatty(outFd_) || isatty(inFd_)) raise(SIGHUP);
}

InputEvent CursesDriver::GetEvent(int timeoutMs) {
    if (!isOpen_) return InputEvent{};
    const int64_t start = NowMs();
    bool hasPolled = false;
    while (true) {
        if (const int signal = signal_guard::TakeTermination(); signal != 0) {
            InputEvent event;
            event.Kind = EventKind::Terminate;
            event.X = signal;
            return event;
        }
        TakeBackAfterStop();
        const int64_t now = NowMs();
        if (decoder_.IsPending() && now - lastByteMs_ >= escapeDelayMs_) {
            std::vector<DecodedInput> items;
            decoder_.Flush(items);
            Decode(items, now);
        }
        std::vector<InputEvent> repeats;
        tracker_.Tick(now, repeats);
        events_.insert(events_.end(), repeats.begin(), repeats.end());
        if (!events_.empty()) {
            InputEvent event = events_.front();
            events_.pop_front();
            return event;
        }
        if (isSuspended_) return InputEvent{};
        const int64_t remaining = timeoutMs < 0 ? -1 : std::max<int64_t>(start + timeoutMs - now, 0);
        if (hasPolled && remaining == 0) return InputEvent{};
        FlushCursor();

        // Sleep until input, a resize, the end of the escape delay, the next auto-repeat or
        // the caller's timeout, whichever comes first.
        int64_t wait = remaining;
        auto shorten = [&wait](int64_t until) {
            if (until >= 0 && (wait < 0 || until < wait)) wait = until;
        };
        if (decoder_.IsPending()) shorten(std::max<int64_t>(lastByteMs_ + escapeDelayMs_ - now, 0));
        shorten(tracker_.MsUntilNextTick(now));

        pollfd fds[2] = {{isInputClosed_ ? -1 : inFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        const int ready = poll(fds, 2, wait < 0 ? -1 : static_cast<int>(std::min<int64_t>(wait, 1 << 30)));
        hasPolled = true;
        if (ready < 0) {
            if (errno == EINTR) continue;
            return InputEvent{};
        }
        if (fds[1].revents & POLLIN) {
            char drain[64];
            while (read(wakePipe_[0], drain, sizeof drain) > 0) {
            }
            HandleResize();
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) ReadInput(NowMs());
    }
}

}  // namespace

std::unique_ptr<Driver> OpenCursesDriver(const CursesOptions& options, std::string* error) {
    if (openDriver != nullptr) {
        if (error) *error = "the terminal is already in use";
        return nullptr;
    }
    auto driver = std::make_unique<CursesDriver>();
    // The failed driver is destroyed here and openDriver stays null, so another attempt is
    // possible.
    if (!driver->Open(options, error)) return nullptr;
    openDriver = driver.get();
    return driver;
}

std::unique_ptr<Driver> OpenCursesDriver(std::string* error) { return OpenCursesDriver(CursesOptions{}, error); }

// Shutdown also clears openDriver, so a repeated call does nothing. The object still belongs to
// its owner, and its GetEvent returns empty events from now on.
void RestoreTerminal() {
    if (openDriver != nullptr) openDriver->Shutdown();
}

void EndBySignal(int signal, const std::vector<std::string>& report) {
    // A second signal must not cut the report short.
    signal_guard::BlockTermination();
    RestoreTerminal();
    for (const std::string& line : report) {
        WriteAll(STDERR_FILENO, line);
        WriteAll(STDERR_FILENO, "\n");
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    raise(signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    // Only a signal that does not end a process gets here.
    _exit(128 + signal);
}

}  // namespace term
