#pragma once

// The framework of views: a view is a rectangle of the screen that draws itself, takes
// events and lives in a group (its Owner). This header is the base class and the flags
// every view carries.
//
// The framework knows nothing of the program. Its program-wide state: the Application,
// DeskTop, MenuBar and StatusLine pointers (program.h), the set of enabled commands and the
// shadow and marker settings (here), the mouse settings (events.h), the safety pool
// (memory.h), the stream type registry (streamable.h) and the history lists (history.h).

#include <cstdint>
#include <string_view>

#include "tv/command_set.h"
#include "tv/commands.h"
#include "tv/draw_buffer.h"
#include "tv/events.h"
#include "tv/geometry.h"
#include "tv/keys.h"
#include "tv/palette.h"
#include "tv/streamable.h"

namespace tv {

class TGroup;
class TStream;

// State flags (TView::State).
constexpr uint16_t sfVisible = 0x0001;
constexpr uint16_t sfCursorVis = 0x0002;
constexpr uint16_t sfCursorIns = 0x0004;
constexpr uint16_t sfShadow = 0x0008;
constexpr uint16_t sfActive = 0x0010;
constexpr uint16_t sfSelected = 0x0020;
constexpr uint16_t sfFocused = 0x0040;
constexpr uint16_t sfDragging = 0x0080;
constexpr uint16_t sfDisabled = 0x0100;
constexpr uint16_t sfModal = 0x0200;
constexpr uint16_t sfDefault = 0x0400;
constexpr uint16_t sfExposed = 0x0800;

// Options (TView::Options).
constexpr uint16_t ofSelectable = 0x0001;
constexpr uint16_t ofTopSelect = 0x0002;
constexpr uint16_t ofFirstClick = 0x0004;
constexpr uint16_t ofFramed = 0x0008;
constexpr uint16_t ofPreProcess = 0x0010;
constexpr uint16_t ofPostProcess = 0x0020;
constexpr uint16_t ofBuffered = 0x0040;
constexpr uint16_t ofTileable = 0x0080;
constexpr uint16_t ofCenterX = 0x0100;
constexpr uint16_t ofCenterY = 0x0200;
constexpr uint16_t ofCentered = 0x0300;
constexpr uint16_t ofValidate = 0x0400;

// Grow modes (TView::GrowMode): which edges follow the owner's lower-right corner when the
// owner changes size; gfGrowRel scales the view with the owner instead.
constexpr uint8_t gfGrowLoX = 0x01;
constexpr uint8_t gfGrowLoY = 0x02;
constexpr uint8_t gfGrowHiX = 0x04;
constexpr uint8_t gfGrowHiY = 0x08;
constexpr uint8_t gfGrowAll = 0x0F;
constexpr uint8_t gfGrowRel = 0x10;

// Drag modes (TView::DragMode, DragView): what dragging may do, and which edges of the
// limits rectangle the view must stay inside.
constexpr uint8_t dmDragMove = 0x01;
constexpr uint8_t dmDragGrow = 0x02;
constexpr uint8_t dmLimitLoX = 0x10;
constexpr uint8_t dmLimitLoY = 0x20;
constexpr uint8_t dmLimitHiX = 0x40;
constexpr uint8_t dmLimitHiY = 0x80;
constexpr uint8_t dmLimitAll = 0xF0;

// Event phases of a group (TGroup::Phase).
enum class TPhase : uint8_t { Focused, PreProcess, PostProcess };

// Attribute shown for a colour index that no palette maps.
constexpr uint8_t ErrorAttr = 0xCF;

// Shadows: size in cells (2 x 1 on a normal screen, 1 x 1 with the 8x8 font) and the
// attribute written over the cells a shadow covers. Framework settings.
inline TPoint ShadowSize{2, 1};
inline uint8_t ShadowAttr = 0x08;
// True on a monochrome screen, where controls mark the focused item with markers since
// colours cannot show it.
inline bool ShowMarkers = false;

// The largest screen the framework draws on. A view read from a stream is kept within it,
// so that a damaged file cannot make a view whose drawing never ends.
constexpr int MaxViewHeight = 512;

class TView : public TStreamable {
public:
    explicit TView(const TRect& bounds);
    // Stream constructor: reads what Store writes (see Store); origin and size are kept
    // within MaxViewWidth x MaxViewHeight (and the same distance off the top left).
    explicit TView(TStream& s);
    ~TView() override;
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // --- Streams. The image: origin (x, y), size (x, y), cursor (x, y) as 16-bit integers,
    // then GrowMode, DragMode (bytes), HelpCtx, State (without the transient sfActive,
    // sfSelected, sfFocused, sfDragging, sfModal, sfExposed), Options, EventMask (words).
    uint16_t StreamType() const override;
    void Store(TStream& s) const override;
    // Called by the group that read the view from a stream, once the group's subviews and
    // their peer links are all in place.
    virtual void Awaken() {}

    // --- Geometry.
    TRect GetBounds() const;
    // The view's own rectangle: (0, 0) to Size.
    TRect GetExtent() const;
    // The part of the extent its owner's clip rectangle leaves (view coordinates).
    TRect GetClipRect() const;
    // Moves and resizes, then redraws. Views that lay out children override it.
    virtual void ChangeBounds(const TRect& bounds);
    // Moves the view to the given owner position and redraws.
    void MoveTo(int x, int y);
    void GrowTo(int x, int y);
    void Locate(TRect bounds);
    // Where the view would go when its owner changes by delta, after GrowMode.
    virtual void CalcBounds(TRect& bounds, TPoint delta);
    // Smallest and largest size; the default minimum is 0 x 0, the maximum the owner's size.
    virtual void SizeLimits(TPoint& min, TPoint& max);
    // Drags the view with the mouse (the event is the mouse-down that started it) or the
    // keyboard (any other event): arrows move, Shift+arrows resize, Ctrl+Left/Right move
    // (or resize) by 8 cells, Home/End/PgUp/PgDn go to the limits, Enter ends, Esc puts the
    // view back where it was. Mode: dmDragMove / dmDragGrow and the dmLimit*
    // edges the view must keep inside limits.
    void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);
    // Point conversions between the screen and the view.
    TPoint MakeGlobal(TPoint source) const;
    TPoint MakeLocal(TPoint source) const;
    bool MouseInView(TPoint mouse) const;
    bool ContainsMouse(const TEvent& event) const;

    // --- Drawing.
    // Fills the view; the default fills it with blanks in colour 1.
    virtual void Draw();
    // Draws when the view is exposed (visible, in a visible chain, not covered everywhere),
    // then updates the cursor.
    void DrawView();
    // True when some cell of the view can be seen.
    bool Exposed() const;
    void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf);
    void WriteBuf(int x, int y, int w, int h, const term::Cell* cells);
    // The same line of w cells in each of h rows.
    void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf);
    // Count copies of c in the view's colour index color.
    void WriteChar(int x, int y, uint8_t c, uint8_t color, int count);
    // The text in colour index color.
    void WriteStr(int x, int y, std::string_view str, uint8_t color);

    // --- Colours.
    // The view's palette (indices into the owner's palette); empty means "use the owner's
    // entries directly". Programs override it.
    virtual const TPalette& GetPalette() const;
    // Maps a colour index through this palette and every owner's up to the application's:
    // 0, or an index past a palette's end, gives ErrorAttr.
    uint8_t MapColor(uint8_t color) const;
    // Low byte and high byte mapped separately (a pair for MoveCStr).
    uint16_t GetColor(uint16_t color) const;

    // --- Cursor (view coordinates).
    void SetCursor(int x, int y);
    void ShowCursor();
    void HideCursor();
    // Asks the program to place the terminal cursor again.
    void DrawCursor();

    // --- State.
    virtual void SetState(uint16_t aState, bool enable);
    bool GetState(uint16_t aState) const { return (State & aState) == aState; }
    void Show();
    void Hide();
    // Makes the view the owner's current view (and brings it to the front with ofTopSelect).
    void Select();
    // Selects the view when the owner's current view lets the focus go (Valid(cmReleasedFocus))
    // and the owner can take the focus; false when refused.
    bool Focus();
    // Front of the owner's views / directly in front of target (nullptr: to the back).
    void MakeFirst();
    void PutInFrontOf(TView* target);
    // Neighbours in the owner's Z order: NextView is the one behind, PrevView in front
    // (nullptr at either end).
    TView* NextView() const;
    TView* PrevView() const;
    // The innermost modal view among this one and its owners (nullptr when none).
    TView* TopView() const;
    virtual uint16_t GetHelpCtx() const;

    // --- Events.
    // The default: a mouse press selects a selectable view (and is consumed unless
    // ofFirstClick).
    virtual void HandleEvent(TEvent& event);
    // Marks the event handled; InfoPtr names this view, which message() reports.
    void ClearEvent(TEvent& event);
    // Next event through the owners up to the program.
    virtual void GetEvent(TEvent& event);
    // Queues an event; queued events come before the terminal's.
    virtual void PutEvent(const TEvent& event);
    // Waits for the next event of the mask (or a mouse release); true when it is of the mask.
    bool MouseEvent(TEvent& event, uint16_t mask);
    // Waits for the next key press.
    void KeyEvent(TEvent& event);
    // An event nobody handled in a modal loop; passed up to the program, which drops it.
    virtual void EventError(TEvent& event);
    // Ends the innermost modal loop with command.
    virtual void EndModal(uint16_t command);
    // The modal loop of a view that runs on its own; a plain view returns cmCancel.
    virtual uint16_t Execute();
    // Whether the view may be closed or let go (cmValid: was it made properly).
    virtual bool Valid(uint16_t command);

    // --- Data records: the view's part of a dialog's data. Byte layouts are the view's.
    virtual uint16_t DataSize();
    virtual void GetData(void* rec);
    virtual void SetData(const void* rec);

    // --- Commands: one set for the whole program. Changing it broadcasts
    // cmCommandSetChanged on the next idle round. Every command starts enabled.
    static bool CommandEnabled(uint16_t command);
    static void EnableCommand(uint16_t command);
    static void DisableCommand(uint16_t command);
    static void EnableCommands(const TCommandSet& commands);
    static void DisableCommands(const TCommandSet& commands);
    static void GetCommands(TCommandSet& commands);
    static void SetCommands(const TCommandSet& commands);
    // Whether the set changed since the last call with clear = true.
    static bool CommandSetChanged(bool clear = false);

    TGroup* Owner = nullptr;
    TPoint Origin;  // in the owner's coordinates
    TPoint Size;
    TPoint Cursor;
    uint8_t GrowMode = 0;
    uint8_t DragMode = dmLimitLoY;
    uint16_t HelpCtx = hcNoContext;
    uint16_t State = sfVisible;
    uint16_t Options = 0;
    uint16_t EventMask = evMouseDown | evKeyDown | evCommand;

protected:
    // Sets bounds without redrawing (ChangeBounds does both).
    void SetBounds(const TRect& bounds);

private:
    friend class TGroup;
    // The owner's list of subviews runs through its views, front to back, so that a view
    // joins and leaves it in constant time; linkStamp_ orders the joins.
    TView* nextInOwner_ = nullptr;
    TView* prevInOwner_ = nullptr;
    uint64_t linkStamp_ = 0;
};

// Sends an event to receiver and returns the view that handled it (cleared it), or nullptr.
TView* message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);
// The same with a number as the information (TEvent::Message.InfoLong).
TView* message(TView* receiver, uint16_t what, uint16_t command, int32_t infoLong);

// The shift state of the last input event, as the BIOS keyboard flags byte would hold it.
uint8_t GetShiftState();

}  // namespace tv
