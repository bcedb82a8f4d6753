/*
 * Holds the root of the view tree and stands between it and the terminal driver. GetEvent hands
 * out queued events first and otherwise polls the driver; when no input waits it does the idle
 * work, presents the frame and then waits. Input becomes an event in ConvertInput, and the status
 * line may turn that into a command before other views see it. Views draw into screen_, which
 * reaches the terminal in Present if it differs from presented_ or isPresentedStale_ is set.
 * Application, DeskTop, MenuBar and StatusLine are globals shared with the views, and InitScreen
 * must run before the last three point anywhere.
 */
#include "tv/program.h"

#include <algorithm>
#include <array>

#include "dos/bios.h"
#include "tv/memory.h"
#include "view_visibility.h"

namespace tv {

// These pointers own nothing. The constructor sets Application, InitScreen sets the other three,
// and the destructor clears them.
TProgram* Application = nullptr;
TDeskTop* DeskTop = nullptr;
TView* MenuBar = nullptr;
TView* StatusLine = nullptr;

namespace {

// Window keys the program maps itself when the status line did not.
struct WindowKey {
    uint16_t Key;
    uint16_t Command;
};
constexpr std::array<WindowKey, 5> WindowKeys = {{
    {kbF6, cmNext},
    {kbShiftF6, cmPrev},
    {kbAltF3, cmClose},
    {kbF5, cmZoom},
    {kbCtrlF5, cmResize},
}};

bool SameCells(const term::ScreenBuffer& a, const term::ScreenBuffer& b) {
    // The sizes are compared first because the loop reads a.Width() cells from the rows of both
    // buffers.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y) {
        if (!std::equal(a.Row(y), a.Row(y) + a.Width(), b.Row(y))) return false;
    }
    return true;
}

}  // namespace

TProgram::TProgram(term::Driver& driver) : TGroup(TRect(0, 0, 0, 0)), driver_(driver) {
    Application = this;
    State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
    Options = 0;
    SetCommands(TCommandSet::All());
    CommandSetChanged(true);
    RestoreSafetyPool();
    // Size is still 0 by 0 here, so a terminal that is too small yields the classic size instead
    // of an empty screen.
    TPoint size = ScreenSizeForMode();
    screen_ = term::ScreenBuffer(size.X, size.Y);
    screen_.Fill(term::Cell{' ', 0x07});
    SetBounds(TRect(0, 0, size.X, size.Y));
    ChoosePalette(ScreenMode);
    // Paired with the release in the destructor, so the hold lasts as long as the program object.
    driver_.HoldTerminationSignals(true);
}

TProgram::~TProgram() {
    // A signal noted during the last work acts now.
    driver_.HoldTerminationSignals(false);
    // The views go while Application is still set; the three pointers into them are cleared
    // straight afterwards, as they would dangle.
    DestroySubviews();
    DeskTop = nullptr;
    MenuBar = nullptr;
    StatusLine = nullptr;
    // A program constructed later has put itself in Application, and that pointer must survive
    // this destructor.
    if (Application == this) Application = nullptr;
}

void TProgram::InitScreen() {
    if (screenInitialized_) return;
    // Set before anything is built, so a nested or second call returns at once and does not insert
    // a second set of views.
    screenInitialized_ = true;
    TRect r = GetExtent();
    std::unique_ptr<TView> statusLine = InitStatusLine(r);
    std::unique_ptr<TView> menuBar = InitMenuBar(r);
    // The raw pointers are taken now because the moves into Insert below leave the unique_ptrs
    // empty.
    StatusLine = statusLine.get();
    MenuBar = menuBar.get();
    TRect deskRect = r;
    // The desktop gets the rows the bars leave. In an extent of 25 rows, a menu bar on row 0 and a
    // status line on row 24 give it A.Y = 1 and B.Y = 24, that is rows 1 to 23. A missing bar
    // leaves its edge where it was.
    if (MenuBar != nullptr) deskRect.A.Y = MenuBar->Origin.Y + MenuBar->Size.Y;
    if (StatusLine != nullptr) deskRect.B.Y = StatusLine->Origin.Y;
    std::unique_ptr<TDeskTop> deskTop = InitDeskTop(deskRect);
    DeskTop = deskTop.get();
    Insert(std::move(deskTop));
    Insert(std::move(statusLine));
    Insert(std::move(menuBar));
    RedrawAll();
}

// Returning null means the program has no such bar; an override supplies one, and InitScreen lays
// out the desktop for either case.
std::unique_ptr<TView> TProgram::InitStatusLine(TRect) { return nullptr; }

std::unique_ptr<TView> TProgram::InitMenuBar(TRect) { return nullptr; }

std::unique_ptr<TDeskTop> TProgram::InitDeskTop(TRect r) { return std::make_unique<TDeskTop>(r); }

void TProgram::Run() {
    InitScreen();
    Execute();
}

// --- Events.

void TProgram::PutEvent(const TEvent& event) { pending_.push_back(event); }

void TProgram::GetEvent(TEvent& event) {
    // Queued events skip the driver, the idle work and the paste filter, but they still pass
    // through RouteToStatusLine below.
    if (!pending_.empty()) {
        event = pending_.front();
        pending_.pop_front();
    } else {
        ApplyMouseSettings();
        term::InputEvent input;
        // After a wait that brought nothing the poll is skipped, and input stays as constructed.
        // The flag is renewed by the next wait.
        if (!isInputKnownEmpty_) input = driver_.GetEvent(0);
        if (input.Kind == term::EventKind::None) {
            RunIdle();
            // The frame goes out before the wait, so the user sees the result of the last event
            // while the program sleeps.
            Present();
            input = driver_.GetEvent(wakeWithinMs_);
            isInputKnownEmpty_ = input.Kind == term::EventKind::None;
        } else if (IdleDue()) {
            // Keys typed without a pause must not hold the clock and the commands back.
            RunIdle();
            Present();
        }
        // The rest of a paste that could not be taken goes unread.
        while (input.Kind == term::EventKind::Key && input.Paste != 0 && input.Paste == droppedPaste_) {
            input = driver_.GetEvent(0);
            isInputKnownEmpty_ = input.Kind == term::EventKind::None;
        }
        // Remembers which paste the current key belongs to; 0 stands for a key outside a paste and
        // for other input.
        eventPaste_ = input.Kind == term::EventKind::Key ? input.Paste : 0;
        ConvertInput(input, event);
        // The status line and the command set are brought up to date before the event is routed,
        // so that a key is judged by the present context. Resizes and empty polls come out as
        // evNothing and skip this.
        if (event.What != evNothing) CatchUp();
    }
    RouteToStatusLine(event);
}

void TProgram::RunIdle() {
    // -1 means that nobody has asked to be woken. Calls to WakeWithin made during Idle lower it,
    // and the result becomes a point in time for IdleDue. Requests for 500 and 200 ms leave 200;
    // with the clock at 10000 the next idle run is due at 10200.
    wakeWithinMs_ = -1;
    Idle();
    idleDueAtMs_ = wakeWithinMs_ < 0 ? -1 : driver_.NowMs() + wakeWithinMs_;
}

bool TProgram::IdleDue() const { return idleDueAtMs_ >= 0 && driver_.NowMs() >= idleDueAtMs_; }

void TProgram::WakeWithin(int ms) {
    // A negative delay becomes 0, since a negative wakeWithinMs_ means no request. The shortest
    // request wins.
    ms = std::max(ms, 0);
    if (wakeWithinMs_ < 0 || ms < wakeWithinMs_) wakeWithinMs_ = ms;
}

void TProgram::ConvertInput(const term::InputEvent& input, TEvent& event) {
    // Starting from an empty event lets Resize, Terminate and None return early with evNothing, as
    // they carry nothing for the views.
    event = TEvent();
    switch (input.Kind) {
    case term::EventKind::Key:
        event.What = evKeyDown;
        event.KeyDown.KeyCode = input.KeyCode;
        event.KeyDown.ShiftState = input.Shift;
        break;
    case term::EventKind::MouseDown: event.What = evMouseDown; break;
    case term::EventKind::MouseUp: event.What = evMouseUp; break;
    case term::EventKind::MouseMove:
        event.What = evMouseMove;
        event.Mouse.EventFlags = meMouseMoved;
        break;
    case term::EventKind::MouseAuto: event.What = evMouseAuto; break;
    case term::EventKind::Resize:
        // The terminal may no longer show what presented_ holds, so the next Present must send the
        // frame even if no cell differs.
        isPresentedStale_ = true;
        ResizeScreen(ScreenSizeForMode());
        return;
    case term::EventKind::Terminate:
        if (!terminating_) {
            // Set before the call, so that a further Terminate event is ignored even if it arrives
            // while Terminate is still at work. input.X carries the signal number.
            terminating_ = true;
            Terminate(input.X);
        }
        return;
    case term::EventKind::WheelUp:
        event.What = evMouseWheel;
        event.Mouse.Wheel = mwUp;
        break;
    case term::EventKind::WheelDown:
        event.What = evMouseWheel;
        event.Mouse.Wheel = mwDown;
        break;
    case term::EventKind::None: return;
    }
    // Keys and clicks on a screen the user cannot see would act blindly.
    if (IsTerminalTooSmall()) {
        event = TEvent();
        return;
    }
    // The fields common to mouse events are filled in here. The double click flag is added with |=
    // to keep the meMouseMoved set above.
    if (event.What & (evMouse | evMouseWheel)) {
        event.Mouse.Where = TPoint(input.X, input.Y);
        event.Mouse.Buttons = input.Buttons;
        event.Mouse.ControlKeyState = input.Shift;
        if (input.IsDoubleClick) event.Mouse.EventFlags |= meDoubleClick;
    }
    // Keys and mouse events both refresh the shared shift state, so code that reads it sees the
    // keys held at the latest event.
    ShiftState = input.Shift;
    if (Bios != nullptr) Bios->SetShiftState(input.Shift);
}

void TProgram::ApplyMouseSettings() {
    // This runs before each read of the driver, so the settings are passed on only when one of the
    // globals has changed. mouseApplied_ forces the first call through, when the applied values
    // mean nothing yet.
    if (mouseApplied_ && appliedDoubleDelay_ == DoubleDelay && appliedRepeatDelay_ == RepeatDelay &&
        appliedReverse_ == MouseReverse) {
        return;
    }
    term::MouseSettings settings;
    settings.DoubleDelay = DoubleDelay;
    settings.RepeatDelay = RepeatDelay;
    settings.ButtonsSwapped = MouseReverse;
    driver_.SetMouseSettings(settings);
    appliedDoubleDelay_ = DoubleDelay;
    appliedRepeatDelay_ = RepeatDelay;
    appliedReverse_ = MouseReverse;
    mouseApplied_ = true;
}

// While a window is moved or sized with the keyboard, its keys (Esc and Enter above all)
// belong to the move: the status line must not turn them into commands first.
bool TProgram::IsDraggingFocusedView() const {
    // Follows the chain of Current views down from the program; a dragging view at any level
    // counts, not just the innermost.
    for (const TView* p = this; p != nullptr;) {
        if (p->State & sfDragging) return true;
        const auto* group = dynamic_cast<const TGroup*>(p);
        p = group != nullptr ? group->Current : nullptr;
    }
    return false;
}

void TProgram::RouteToStatusLine(TEvent& event) {
    // The pointer may be set while the view is not in the group, and such a status line must get
    // no input.
    if (StatusLine == nullptr || !Contains(StatusLine)) return;
    if (IsDraggingFocusedView()) return;
    if (event.What == evKeyDown) {
        StatusLine->HandleEvent(event);
    } else if (event.What == evMouseDown) {
        // The first view found under the mouse must be the status line itself; a click on another
        // view lying over it is left to that view.
        TView* under = FirstThat([&](TView* p) { return p->ContainsMouse(event); });
        if (under == StatusLine) StatusLine->HandleEvent(event);
    }
}

void TProgram::CatchUp() {
    // This repeats the first two steps of Idle, so that fast typing does not leave the status line
    // behind. Refilling the safety pool is left to Idle.
    if (StatusLine != nullptr) message(StatusLine, evBroadcast, cmUpdateStatusLine, nullptr);
    if (CommandSetChanged(true)) message(this, evBroadcast, cmCommandSetChanged, nullptr);
}

void TProgram::Idle() {
    if (StatusLine != nullptr) message(StatusLine, evBroadcast, cmUpdateStatusLine, nullptr);
    if (CommandSetChanged(true)) message(this, evBroadcast, cmCommandSetChanged, nullptr);
    if (LowMemory()) RestoreSafetyPool();
}

bool TProgram::MapWindowKey(TEvent& event) {
    for (const WindowKey& k : WindowKeys) {
        // A key whose command is disabled is left as it is, so it remains an ordinary key event
        // for the caller.
        if (k.Key == event.KeyDown.KeyCode && CommandEnabled(k.Command)) {
            event = TEvent::Command(k.Command);
            return true;
        }
    }
    return false;
}

void TProgram::HandleEvent(TEvent& event) {
    if (event.What == evKeyDown) {
        char c = GetAltChar(event.KeyDown.KeyCode);
        if (c >= '1' && c <= '9' &&
            message(DeskTop, evBroadcast, cmSelectWindowNum, static_cast<int32_t>(c - '0')) != nullptr) {
            ClearEvent(event);
        }
    }
    TGroup::HandleEvent(event);
    // Keys that no view consumed get a second chance as window commands. The event has been
    // rewritten in place, so it must pass through the group once more to reach the views as a
    // command.
    if (event.What == evKeyDown && MapWindowKey(event)) TGroup::HandleEvent(event);
    if (event.What == evCommand && event.Message.Command == cmQuit) {
        // Reached when no subview cleared cmQuit, which gives the views the first say.
        EndModal(cmQuit);
        ClearEvent(event);
    }
}

void TProgram::Terminate(int signal) { EndBySignal(signal, {}); }

void TProgram::EndBySignal(int signal, const std::vector<std::string>& report) { term::EndBySignal(signal, report); }

// --- Palette and screen mode.

const TPalette& TProgram::GetPalette() const {
    static const TPalette color(cpAppColor);
    static const TPalette blackWhite(cpAppBlackWhite);
    static const TPalette monochrome(cpAppMonochrome);
    switch (AppPalette) {
    case apBlackWhite: return blackWhite;
    case apMonochrome: return monochrome;
    default: return color;
    }
}

bool TProgram::IsTerminalTooSmall() const {
    return driver_.Width() < MinScreenWidth || driver_.Height() < MinScreenHeight;
}

std::string TProgram::TooSmallNotice(int width, int height) const {
    constexpr std::string_view times = "\xC3\x97";  // the multiplication sign
    return ProgramName + " needs a terminal of at least " + std::to_string(MinScreenWidth) + std::string(times) +
           std::to_string(MinScreenHeight) + "; this one is " + std::to_string(width) + std::string(times) +
           std::to_string(height);
}

TPoint TProgram::ScreenSizeForMode() const {
    // A terminal too small for the screen shows a notice; the screen keeps its size, so that
    // no window or dialog is squeezed below the size it was made for.
    if (IsTerminalTooSmall()) {
        return Size.X > 0 && Size.Y > 0 ? Size : TPoint(ClassicScreenWidth, ClassicScreenHeight);
    }
    // With smFont8x8 the screen follows the terminal in both directions. Otherwise the width is
    // fixed, and the height shrinks with the terminal but does not grow past the classic one.
    if (ScreenMode & smFont8x8) return TPoint(driver_.Width(), driver_.Height());
    return TPoint(ClassicScreenWidth, std::min(driver_.Height(), ClassicScreenHeight));
}

void TProgram::SetScreenMode(uint16_t mode) {
    ScreenMode = mode;
    ChoosePalette(mode);
    ResizeScreen(ScreenSizeForMode());
}

// A terminal without colours (or a user who asked for none) gets the monochrome mode, whatever
// mode was asked for; ScreenMode keeps the one asked for.
void TProgram::ChoosePalette(uint16_t mode) {
    // Replaces the low byte, which selects the mode, and keeps the flag bits above it.
    if (driver_.Colors() == term::ColorDepth::Mono) mode = static_cast<uint16_t>((mode & ~0xFF) | smMono);
    if ((mode & 0xFF) == smMono) {
        AppPalette = apMonochrome;
        ShadowSize = TPoint(0, 0);
        ShowMarkers = true;
    } else {
        AppPalette = (mode & 0xFF) == smBW80 ? apBlackWhite : apColor;
        ShadowSize = TPoint((mode & smFont8x8) ? 1 : 2, 1);
        ShowMarkers = false;
    }
}

void TProgram::ResizeScreen(TPoint size) {
    // Keeps the buffer and the bounds at one cell or more in each direction.
    size.X = std::max(size.X, 1);
    size.Y = std::max(size.Y, 1);
    if (size != Size) {
        // The buffer takes its new size before the views do, as they draw into it at their new
        // bounds.
        screen_.Resize(size.X, size.Y);
        Lock();
        ChangeBounds(TRect(0, 0, size.X, size.Y));
        // RedrawAll below repaints everything, so a redraw noted during the lock is dropped.
        NeedsRedraw = false;
        Unlock();
    }
    RedrawAll();
}

void TProgram::RedrawAll() {
    isPresentedStale_ = true;
    // Blanking first keeps cells that no view covers from showing old content.
    screen_.Fill(term::Cell{' ', 0x07});
    Redraw();
}

// --- Views.

bool TProgram::CanMoveFocus() { return DeskTop == nullptr || DeskTop->Valid(cmReleasedFocus); }

uint16_t TProgram::ExecuteDialog(std::unique_ptr<TView> dialog, void* data) {
    // From here p owns the dialog and ExecView gets a plain pointer, so the dialog is destroyed
    // when this method returns. A view that fails the check counts as cancelled.
    std::unique_ptr<TView> p = ValidView(std::move(dialog));
    if (p == nullptr) return cmCancel;
    if (data != nullptr) p->SetData(data);
    uint16_t result = DeskTop != nullptr ? DeskTop->ExecView(p.get()) : ExecView(p.get());
    // The caller's data is written back unless the dialog was cancelled, so a cancel leaves it
    // untouched.
    if (result != cmCancel && data != nullptr) p->GetData(data);
    return result;
}

uint16_t TProgram::GetHelpCtx() const { return TGroup::GetHelpCtx(); }

TView* TProgram::ModalView() const {
    // The program is the fallback. Each modal view met further down the Current chain replaces it,
    // so the innermost one wins.
    TView* modal = const_cast<TProgram*>(this);
    const TView* p = this;
    while (const auto* group = dynamic_cast<const TGroup*>(p)) {
        p = group->Current;
        if (p == nullptr) break;
        if (p->State & sfModal) modal = const_cast<TView*>(p);
    }
    return modal;
}

// --- Screen.

void TProgram::UpdateCursor() {
    const TView* focused = this;
    while (const auto* group = dynamic_cast<const TGroup*>(focused)) {
        // The walk stops at a Current view without the focus, so the cursor belongs to the last
        // view that really has it.
        if (group->Current == nullptr || !(group->Current->State & sfFocused)) break;
        focused = group->Current;
    }
    // A cursor in a cell that is covered or clipped is hidden, or it would blink on top of another
    // view.
    if ((focused->State & sfCursorVis) && CellVisible(focused, focused->Cursor)) {
        TPoint at = focused->MakeGlobal(focused->Cursor);
        driver_.SetCursor(at.X, at.Y,
                          (focused->State & sfCursorIns) ? term::CursorShape::Block : term::CursorShape::Underline);
    } else {
        driver_.SetCursor(0, 0, term::CursorShape::Hidden);
    }
}

void TProgram::Present() {
    if (IsTerminalTooSmall()) {
        driver_.PresentNotice(TooSmallNotice(driver_.Width(), driver_.Height()));
        // The screen is not on the terminal: it goes out whole once there is room again.
        isPresentedStale_ = true;
        return;
    }
    // A frame without a change is not sent at all.
    if (isPresentedStale_ || !SameCells(screen_, presented_)) {
        driver_.Present(screen_);
        presented_ = screen_;
        isPresentedStale_ = false;
        hasPresented_ = true;
    }
    // Runs even if no frame was sent, because the cursor can move or change shape without a cell
    // changing.
    UpdateCursor();
}

void TProgram::Suspend() { driver_.Suspend(); }

void TProgram::Resume() {
    driver_.Resume();
    // Whatever ran meanwhile may have overwritten the terminal or changed its size. Both branches
    // below end in a full redraw, and ResizeScreen does its own.
    isPresentedStale_ = true;
    if (ScreenSizeForMode() != Size) {
        ResizeScreen(ScreenSizeForMode());
    } else {
        RedrawAll();
    }
}

}  // namespace tv
