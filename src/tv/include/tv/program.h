#pragma once

// The program: the top group that owns the screen, the desktop, the menu bar and the status
// line, fetches events from the terminal and runs the main loop.
//
// Program-wide pointers: Application (the one program object), DeskTop, MenuBar and
// StatusLine, set while a program exists.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "term/driver.h"
#include "term/screen_buffer.h"
#include "tv/app_palettes.h"
#include "tv/commands.h"
#include "tv/desk_top.h"
#include "tv/group.h"
#include "tv/memory.h"

namespace dos {
class Bios;
}

namespace tv {

// Screen modes: the video mode in the low byte, smFont8x8 for 43/50 lines.
constexpr uint16_t smBW80 = 0x0002;
constexpr uint16_t smCO80 = 0x0003;
constexpr uint16_t smMono = 0x0007;
constexpr uint16_t smFont8x8 = 0x0100;

// The classic screen without smFont8x8.
constexpr int ClassicScreenWidth = 80;
constexpr int ClassicScreenHeight = 25;
// The smallest terminal the screen is shown on: every dialog fits its 22 desktop rows.
constexpr int MinScreenWidth = 80;
constexpr int MinScreenHeight = 24;

class TProgram;
extern TProgram* Application;
extern TDeskTop* DeskTop;
extern TView* MenuBar;     // a TMenuBar
extern TView* StatusLine;  // a TStatusLine

class TProgram : public TGroup {
public:
    // The screen is the terminal's (smFont8x8) or the classic 80 x 25 at its top left
    // (80 x 24 on a terminal of 24 lines); the mode starts as colour. On a terminal smaller
    // than MinScreenWidth x MinScreenHeight a notice takes the screen's place and input is
    // ignored until the terminal is made larger, the views keeping their places and sizes.
    // Only one program exists at a time.
    explicit TProgram(term::Driver& driver);
    ~TProgram() override;

    // Builds the status line, the menu bar and the desktop through the virtual Init*
    // functions, and inserts them (desktop first, menu bar in front). Derived
    // constructors call it once their own set-up allows; Run calls it if nobody did.
    void InitScreen();
    // Each returns a new view (or nullptr for none) for the program's extent r.
    // The menu bar goes on the first line and grows with its right edge (gfGrowHiX); the
    // status line on the last line (gfGrowLoY | gfGrowHiX | gfGrowHiY). The desktop gets
    // the lines between them.
    virtual std::unique_ptr<TView> InitStatusLine(TRect r);
    virtual std::unique_ptr<TView> InitMenuBar(TRect r);
    virtual std::unique_ptr<TDeskTop> InitDeskTop(TRect r);

    // The main loop: runs until EndModal(cmQuit) and every view agrees (Valid(cmQuit)).
    virtual void Run();

    // Queue first, then the terminal. When no input waits it calls Idle, shows what changed
    // and waits for input until the idle work falls due again (WakeWithin; without a request,
    // until input comes), returning evNothing when the time ran out. While input keeps
    // arriving, Idle still runs whenever it falls due. Key presses and mouse presses on the
    // status line go through the status line first, which may turn them into commands.
    void GetEvent(TEvent& event) override;
    void PutEvent(const TEvent& event) override;
    // Events put and not yet fetched.
    std::size_t PendingEventCount() const { return pending_.size(); }
    // Called when no event waits: updates the status line, broadcasts
    // cmCommandSetChanged when the command set changed, takes back the safety pool.
    virtual void Idle();
    // Idle work that has to run again within ms milliseconds (a clock's next second) says so
    // on each idle round; the loop then wakes by the earliest such time.
    void WakeWithin(int ms);
    // Before each input event: the status line and the command-dependent views brought up
    // to date, so that keys typed ahead act on what the screen shows by then.
    virtual void CatchUp();
    // Quit (cmQuit ends the loop), the window keys (Alt+1..9 select window N; F6, Shift+F6,
    // Alt+F3, F5, Ctrl+F5 when nothing mapped them).
    void HandleEvent(TEvent& event) override;
    void EventError(TEvent&) override {}

    // Colour palette of the current mode (AppPalette). Programs with their own palettes
    // override it and choose by AppPalette.
    const TPalette& GetPalette() const override;
    int AppPalette = apColor;

    // Switches the screen mode: picks the palette (mono, black-and-white, colour) and the
    // screen size, lays the views out again and redraws everything. On a terminal without
    // colours the palette is the monochrome one whatever the mode.
    virtual void SetScreenMode(uint16_t mode);
    uint16_t ScreenMode = smCO80;

    // Also puts copied text (CP437) on the terminal's own clipboard, where it has one.
    void SetTerminalClipboard(std::string_view text) { driver_.SetClipboard(text); }

    // Checks a new view: one made while memory is low is destroyed and OutOfMemory called;
    // one whose Valid(cmValid) fails is destroyed. Returns p or nullptr.
    template <class T>
    std::unique_ptr<T> ValidView(std::unique_ptr<T> p) {
        if (p == nullptr) return nullptr;
        if (LowMemory()) {
            p.reset();
            OutOfMemory();
            return nullptr;
        }
        if (!p->Valid(cmValid)) return nullptr;
        return p;
    }
    // ValidView, then inserts the window into the desktop when the current one lets the
    // focus go. Returns the window, as the type it was passed as, or nullptr (then it is
    // destroyed).
    template <class T>
    T* InsertWindow(std::unique_ptr<T> window) {
        std::unique_ptr<T> valid = ValidView(std::move(window));
        if (valid == nullptr || DeskTop == nullptr || !CanMoveFocus()) return nullptr;
        return DeskTop->Insert(std::move(valid));
    }
    // ValidView, SetData(data), DeskTop->ExecView, GetData(data) unless cancelled, then
    // destroys the dialog. Returns the ending command (cmCancel when it was refused).
    uint16_t ExecuteDialog(std::unique_ptr<TView> dialog, void* data);
    // Whether the desktop's current window lets the focus go.
    bool CanMoveFocus();
    virtual void OutOfMemory() {}

    // A termination signal (SIGHUP, SIGTERM, SIGINT, SIGQUIT) while the program runs: the
    // driver holds them for the program, and GetEvent calls this in the program's own time
    // (never inside a handler). The default ends the program at once by the signal; a
    // program with work to save saves it first, then calls EndBySignal. Dialogs opened from
    // here end at once with cmCancel: nobody may be there to answer them.
    virtual void Terminate(int signal);
    // Gives the terminal back, writes each line of report to standard error and ends the
    // process by the signal.
    virtual void EndBySignal(int signal, const std::vector<std::string>& report);
    // Whether Terminate has been called.
    bool Terminating() const { return terminating_; }

    // The help context to show: the focused views' one, else the program's own HelpCtx.
    uint16_t GetHelpCtx() const override;

    // Shows the screen to the terminal, when it changed since the last time, and places the
    // cursor of the focused view; on a terminal that is too small, the notice instead.
    void Present();
    bool IsTerminalTooSmall() const;
    // The notice for a terminal of width x height that is too small (UTF-8), naming
    // ProgramName.
    std::string TooSmallNotice(int width, int height) const;
    std::string ProgramName = "This program";
    // Whether a frame has gone to the terminal yet.
    bool HasPresented() const { return hasPresented_; }
    term::ScreenBuffer& Screen() { return screen_; }
    const term::ScreenBuffer& Screen() const { return screen_; }
    // Places the terminal cursor from the focused view chain (called by DrawCursor).
    void UpdateCursor();
    // Redraws the whole screen (after a palette change, a shell, a resize).
    void RedrawAll();

    // Gives the terminal back for a child program and takes it again, redrawing everything.
    void Suspend();
    void Resume();

    // The BIOS data area that mirrors the shift state of each key (may be null).
    dos::Bios* Bios = nullptr;
    // Shift state of the last input event.
    uint8_t ShiftState = 0;

    // The innermost modal view (the program itself while no dialog runs).
    TView* ModalView() const;

    // The bracketed paste the event being handled came from (0: none). A paste is one
    // operation: one that cannot be taken whole drops the rest of itself, so that its keys
    // neither repeat the failure nor answer the message about it.
    uint32_t EventPaste() const { return eventPaste_; }
    void DropRestOfPaste() { droppedPaste_ = eventPaste_; }
    bool IsPasteDropped() const { return eventPaste_ != 0 && droppedPaste_ == eventPaste_; }

protected:
    // The size the screen has in the current mode.
    TPoint ScreenSizeForMode() const;
    // Re-lays out for a new screen size.
    void ResizeScreen(TPoint size);

private:
    void ConvertInput(const term::InputEvent& input, TEvent& event);
    // Idle, and when it wants to run again.
    void RunIdle();
    bool IdleDue() const;
    void ApplyMouseSettings();
    void RouteToStatusLine(TEvent& event);
    bool IsDraggingFocusedView() const;
    bool MapWindowKey(TEvent& event);
    void ChoosePalette(uint16_t mode);

    term::Driver& driver_;
    term::ScreenBuffer screen_;
    std::deque<TEvent> pending_;
    // The screen as last shown, so that a frame without a change is not sent at all.
    term::ScreenBuffer presented_;
    bool hasPresented_ = false;
    bool isPresentedStale_ = true;
    // Idle's request for the next round (negative: none), and when that falls due on the
    // driver's clock (negative: never).
    int wakeWithinMs_ = -1;
    int64_t idleDueAtMs_ = -1;
    // The last wait ran out without input: the next fetch need not look again first.
    bool isInputKnownEmpty_ = false;
    uint32_t eventPaste_ = 0;
    uint32_t droppedPaste_ = 0;
    bool screenInitialized_ = false;
    uint16_t appliedDoubleDelay_ = 0;
    uint16_t appliedRepeatDelay_ = 0;
    bool appliedReverse_ = false;
    bool mouseApplied_ = false;
    bool terminating_ = false;
};

}  // namespace tv
