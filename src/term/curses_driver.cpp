// The terminal driver on ncursesw. ncurses only draws here: keys and mouse are read straight
// from the input descriptor and go through InputDecoder, because ncurses' own key tables
// differ from one TERM to the next.
#include <curses.h>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "attribute_style.h"
#include "notice_layout.h"
#include "signal_guard.h"
#include "terminfo_probe.h"
#include "term/cp437.h"
#include "term/driver.h"
#include "term/input_decoder.h"
#include "term/mouse_tracker.h"

namespace term {

namespace {

constexpr std::string_view ModesOn = "\x1b[?1002h\x1b[?1006h\x1b[?2004h";
constexpr std::string_view ModesOff = "\x1b[?2004l\x1b[?1006l\x1b[?1002l";
constexpr std::string_view CursorUnderline = "\x1b[4 q";
constexpr std::string_view CursorBlock = "\x1b[2 q";
constexpr std::string_view CursorDefault = "\x1b[0 q";
constexpr size_t ReadChunk = 4096;

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool IsUtf8Locale() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Wide characters need a UTF-8 character type. Only LC_CTYPE is set, so that number formats
// and collation of the layers above stay as they were.
void ChooseUtf8Locale() {
    std::setlocale(LC_CTYPE, "");
    if (!IsUtf8Locale()) std::setlocale(LC_CTYPE, "C.UTF-8");
}

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

std::string TerminfoString(const char* name) {
    char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return value;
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
    ColorDepth Colors() const override { return depth_; }
    InputEvent GetEvent(int timeoutMs) override;
    void SetMouseSettings(const MouseSettings& settings) override { tracker_.SetSettings(settings); }
    void Suspend() override;
    void Resume() override;
    void Beep() override;

private:
    void SetUpColors();
    void SetRawInput();
    void RestoreInput();
    void ApplyCursor();
    bool QuerySize(int& width, int& height) const;
    void HandleResize();
    void TakeBackAfterStop();
    void ReadInput(int64_t now);
    void Decode(std::vector<DecodedInput>& items, int64_t now);

    int inFd_ = -1;
    int outFd_ = -1;
    FILE* inFile_ = nullptr;
    FILE* outFile_ = nullptr;
    SCREEN* screen_ = nullptr;
    bool isOpen_ = false;
    bool isSuspended_ = false;
    bool isInputClosed_ = false;
    int wakePipe_[2] = {-1, -1};
    int ttyFd_ = -1;  // our own descriptor of the terminal, when standard ones were redirected
    bool hasInputModes_ = false;
    termios inputModes_{};
    int escapeDelayMs_ = 25;

    int width_ = 0;
    int height_ = 0;
    ColorDepth depth_ = ColorDepth::Mono;
    std::array<attr_t, 256> attrOf_{};
    std::array<short, 256> pairOf_{};
    std::array<wchar_t, 256> glyphOf_{};
    ScreenBuffer shown_;
    bool forceFull_ = true;
    std::string notice_;          // the notice shown in place of the screen
    bool isNoticeShown_ = false;

    int cursorX_ = 0;
    int cursorY_ = 0;
    CursorShape cursorShape_ = CursorShape::Hidden;
    CursorShape sentShape_ = CursorShape::Hidden;
    bool isShapeSent_ = false;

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
    // Redirected standard input or output: the keys and the screen are still the terminal's.
    const bool needsInput = options.InputFd < 0 && !isatty(inFd_);
    const bool needsOutput = options.OutputFd < 0 && !isatty(outFd_);
    if (needsInput || needsOutput) {
        ttyFd_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (ttyFd_ < 0) return fail("not running in a terminal");
        if (needsInput) inFd_ = ttyFd_;
        if (needsOutput) outFd_ = ttyFd_;
    }
    escapeDelayMs_ = options.EscapeDelayMs > 0 ? options.EscapeDelayMs : 25;
    std::string termName = options.TermName;
    if (termName.empty()) {
        const char* fromEnvironment = std::getenv("TERM");
        if (fromEnvironment == nullptr || *fromEnvironment == '\0') {
            return fail("TERM is not set: the type of the terminal is unknown");
        }
        termName = fromEnvironment;
    }

    // Look the type up first: ncurses keeps memory of a newterm that fails.
    if (!terminfo_probe::IsKnownType(termName.c_str(), outFd_)) {
        return fail("cannot use the terminal type \"" + termName + "\"");
    }

    ChooseUtf8Locale();
    for (int i = 0; i < 256; ++i) glyphOf_[i] = static_cast<wchar_t>(Cp437ToUnicode(static_cast<uint8_t>(i)));

    signal_guard::Prepare(isatty(inFd_) ? inFd_ : -1, isatty(outFd_) ? outFd_ : -1);
    // The shell's modes of the input, before ncurses changes them.
    hasInputModes_ = isatty(inFd_) && tcgetattr(inFd_, &inputModes_) == 0;
    // ncurses gets copies of the descriptors (it closes its files); a child program gets none.
    const int inCopy = fcntl(inFd_, F_DUPFD_CLOEXEC, 0);
    const int outCopy = fcntl(outFd_, F_DUPFD_CLOEXEC, 0);
    inFile_ = inCopy >= 0 ? fdopen(inCopy, "r") : nullptr;
    outFile_ = outCopy >= 0 ? fdopen(outCopy, "w") : nullptr;
    if (inFile_ == nullptr || outFile_ == nullptr) {
        if (inFile_) fclose(inFile_); else if (inCopy >= 0) close(inCopy);
        if (outFile_) fclose(outFile_); else if (outCopy >= 0) close(outCopy);
        inFile_ = outFile_ = nullptr;
        return fail(std::string("cannot use the terminal: ") + std::strerror(errno));
    }
    screen_ = newterm(termName.c_str(), outFile_, inFile_);
    if (screen_ == nullptr) {
        fclose(inFile_);
        fclose(outFile_);
        inFile_ = outFile_ = nullptr;
        return fail("cannot use the terminal type \"" + termName + "\"");
    }
    set_term(screen_);
    raw();
    noecho();
    nonl();
    meta(stdscr, TRUE);
    keypad(stdscr, FALSE);
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    mousemask(0, nullptr);
    SetRawInput();
    SetUpColors();
    curs_set(0);

    if (pipe(wakePipe_) == 0) {
        for (int fd : wakePipe_) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    } else {
        wakePipe_[0] = wakePipe_[1] = -1;
    }

    width_ = getmaxx(stdscr);
    height_ = getmaxy(stdscr);
    int queriedWidth = 0;
    int queriedHeight = 0;
    if (QuerySize(queriedWidth, queriedHeight) && (queriedWidth != width_ || queriedHeight != height_)) {
        resizeterm(queriedHeight, queriedWidth);
        width_ = getmaxx(stdscr);
        height_ = getmaxy(stdscr);
    }
    shown_.Resize(width_, height_);

    refresh();  // enters the alternate screen and clears it
    WriteAll(outFd_, ModesOn);

    std::string restoreBytes(ModesOff);
    restoreBytes += CursorDefault;
    restoreBytes += TerminfoString("sgr0");
    restoreBytes += TerminfoString("cnorm");
    restoreBytes += TerminfoString("rmcup");
    signal_guard::Arm(restoreBytes, wakePipe_[1]);
    signal_guard::SetActive(true);
    isOpen_ = true;
    return true;
}

void CursesDriver::SetUpColors() {
    depth_ = ColorDepth::Mono;
    if (has_colors() && start_color() == OK) {
        if (COLORS >= 16 && COLOR_PAIRS >= 256) {
            depth_ = ColorDepth::Colors16;
        } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
            depth_ = ColorDepth::Colors8;
        }
    }
    const int colorCount = depth_ == ColorDepth::Colors16 ? 16 : 8;
    // Pair 0 cannot be changed. With a spare pair it is left as the terminal's own colours:
    // ncurses returns to it after every update, and that return is then the shortest.
    // Without one it stands for light grey on black, and the pair of that index takes its place.
    const bool hasSparePair = COLOR_PAIRS > colorCount * colorCount;
    constexpr int GreyOnBlack = 7;  // ANSI white (7) on black (0)
    auto pairOf = [&](int foreground, int background) {
        const int index = background * colorCount + foreground;
        return static_cast<short>(hasSparePair ? index + 1 : index ^ GreyOnBlack);
    };
    if (depth_ != ColorDepth::Mono) {
        if (hasSparePair) {
            use_default_colors();
        } else {
            assume_default_colors(COLOR_WHITE, COLOR_BLACK);
        }
        for (int background = 0; background < colorCount; ++background) {
            for (int foreground = 0; foreground < colorCount; ++foreground) {
                const short pair = pairOf(foreground, background);
                if (pair != 0) init_pair(pair, static_cast<short>(foreground), static_cast<short>(background));
            }
        }
    }
    for (int attr = 0; attr < 256; ++attr) {
        const AttributeStyle style = StyleOf(static_cast<uint8_t>(attr), depth_);
        attr_t flags = A_NORMAL;
        if (style.IsBold) flags |= A_BOLD;
        if (style.IsReverse) flags |= A_REVERSE;
        if (style.IsUnderline) flags |= A_UNDERLINE;
        attrOf_[attr] = flags;
        pairOf_[attr] = depth_ == ColorDepth::Mono ? short{0} : pairOf(style.Foreground, style.Background);
    }
}

// The input may be another descriptor than the one ncurses sets up: make it raw too.
void CursesDriver::SetRawInput() {
    if (!hasInputModes_) return;
    termios raw = inputModes_;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(inFd_, TCSANOW, &raw);
}

void CursesDriver::RestoreInput() {
    if (hasInputModes_) tcsetattr(inFd_, TCSANOW, &inputModes_);
}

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
    if (!isSuspended_) {
        WriteAll(outFd_, ModesOff);
        WriteAll(outFd_, CursorDefault);
        curs_set(1);
        endwin();
        RestoreInput();
    }
    signal_guard::SetActive(false);
    signal_guard::Disarm();
    delscreen(screen_);
    screen_ = nullptr;
    fclose(inFile_);
    fclose(outFile_);
    inFile_ = outFile_ = nullptr;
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
    const int rows = std::min(height_, screen.Height());
    const int shownColumns = std::min(width_, screen.Width());
    const Cell blank{};
    for (int y = 0; y < height_; ++y) {
        Cell* previous = shown_.Row(y);
        const Cell* next = y < rows ? screen.Row(y) : nullptr;
        for (int x = 0; x < width_; ++x) {
            const Cell cell = (next != nullptr && x < shownColumns) ? next[x] : blank;
            if (!forceFull_ && cell == previous[x]) continue;
            previous[x] = cell;
            const wchar_t text[2] = {glyphOf_[cell.Char], L'\0'};
            cchar_t wide{};
            setcchar(&wide, text, attrOf_[cell.Attr], pairOf_[cell.Attr], nullptr);
            mvwadd_wch(stdscr, y, x, &wide);  // the bottom-right cell reports ERR, yet is drawn
        }
    }
    if (forceFull_) clearok(curscr, TRUE);
    forceFull_ = false;
    ApplyCursor();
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
    const std::string moveTo = TerminfoString("cup");
    std::string out = TerminfoString("clear");
    const int top = std::max((height_ - static_cast<int>(lines.size())) / 2, 0);
    for (int i = 0; i < static_cast<int>(lines.size()) && top + i < height_; ++i) {
        const std::u32string& line = lines[static_cast<std::size_t>(i)];
        const int left = std::max((width_ - static_cast<int>(line.size())) / 2, 0);
        if (!moveTo.empty()) out += tiparm(moveTo.c_str(), top + i, left);
        for (const char32_t c : line) AppendUtf8(out, c);
        if (moveTo.empty()) out += "\r\n";
    }
    WriteAll(outFd_, out);
    curs_set(0);
    cursorShape_ = CursorShape::Hidden;
    sentShape_ = CursorShape::Hidden;
    isShapeSent_ = true;
    forceFull_ = true;
}

void CursesDriver::SetCursor(int x, int y, CursorShape shape) {
    const bool changed = x != cursorX_ || y != cursorY_ || shape != cursorShape_;
    cursorX_ = x;
    cursorY_ = y;
    cursorShape_ = shape;
    if (changed && isOpen_ && !isSuspended_) ApplyCursor();
}

void CursesDriver::ApplyCursor() {
    const bool isInside = cursorX_ >= 0 && cursorY_ >= 0 && cursorX_ < width_ && cursorY_ < height_;
    const CursorShape shape = isInside ? cursorShape_ : CursorShape::Hidden;
    wmove(stdscr, std::clamp(cursorY_, 0, std::max(height_ - 1, 0)), std::clamp(cursorX_, 0, std::max(width_ - 1, 0)));
    if (!isShapeSent_ || shape != sentShape_) curs_set(shape == CursorShape::Hidden ? 0 : 1);
    wnoutrefresh(stdscr);
    doupdate();
    if (!isShapeSent_ || shape != sentShape_) {
        if (shape == CursorShape::Underline) WriteAll(outFd_, CursorUnderline);
        if (shape == CursorShape::Block) WriteAll(outFd_, CursorBlock);
        sentShape_ = shape;
        isShapeSent_ = true;
    }
}

void CursesDriver::Suspend() {
    if (!isOpen_ || isSuspended_) return;
    WriteAll(outFd_, ModesOff);
    WriteAll(outFd_, CursorDefault);
    curs_set(1);
    endwin();
    RestoreInput();
    signal_guard::SetActive(false);
    tracker_.Reset();
    isSuspended_ = true;
}

void CursesDriver::Resume() {
    if (!isOpen_ || !isSuspended_) return;
    isSuspended_ = false;
    tracker_.Reset();
    SetRawInput();
    reset_prog_mode();
    signal_guard::SetActive(true);
    WriteAll(outFd_, ModesOn);
    isShapeSent_ = false;
    forceFull_ = true;
    isNoticeShown_ = false;
    // The shell may have left bytes or changed the size.
    decoder_ = InputDecoder();
    HandleResize();
    refresh();
}

// The process was stopped (SIGTSTP), and the signal handler gave the terminal back behind
// ncurses' back; now that it runs again, take the terminal as after a Suspend.
void CursesDriver::TakeBackAfterStop() {
    if (!signal_guard::TakeContinued() || !isOpen_ || isSuspended_) return;
    endwin();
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

void CursesDriver::Beep() {
    if (isOpen_ && !isSuspended_) beep();
}

void CursesDriver::HandleResize() {
    int width = 0;
    int height = 0;
    if (!QuerySize(width, height) || (width == width_ && height == height_)) return;
    resizeterm(height, width);
    width_ = getmaxx(stdscr);
    height_ = getmaxy(stdscr);
    shown_.Resize(width_, height_);
    forceFull_ = true;
    isNoticeShown_ = false;
    InputEvent event;
    event.Kind = EventKind::Resize;
    event.X = width_;
    event.Y = height_;
    events_.push_back(event);
}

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
    if (!driver->Open(options, error)) return nullptr;
    openDriver = driver.get();
    return driver;
}

std::unique_ptr<Driver> OpenCursesDriver(std::string* error) { return OpenCursesDriver(CursesOptions{}, error); }

void RestoreTerminal() {
    if (openDriver != nullptr) openDriver->Shutdown();
}

}  // namespace term
