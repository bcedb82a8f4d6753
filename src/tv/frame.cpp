/*
 * Draws the border of a window with its title, number and icons, and turns mouse presses on that
 * border into commands or drags. The frame keeps no copy of the window's data: flags, number,
 * title and size limits are read from the owner through Window each time they are needed. Draw and
 * HandleEvent use the same icon positions and the same active state, so an icon reacts where and
 * when it is visible.
 */
#include "tv/frame.h"

#include <span>
#include <string>
#include <string_view>

#include "tv/cached_cast.h"
#include "tv/stream_types.h"
#include "tv/window.h"

namespace tv {

namespace {

// Line characters: corners top-left, top-right, bottom-left, bottom-right, horizontal,
// vertical.
struct TFrameChars {
    uint8_t TopLeft, TopRight, BottomLeft, BottomRight, Horizontal, Vertical;
};
constexpr TFrameChars SingleLine{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr TFrameChars DoubleLine{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};

// Between '~' the icon colour, outside it the frame colour.
constexpr std::string_view CloseIcon = "[~\xFE~]";
constexpr std::string_view ZoomIcon = "[~\x18~]";
constexpr std::string_view UnzoomIcon = "[~\x12~]";
constexpr std::string_view GrowIcon = "~\xC4\xD9~";

// Colour pairs per look: frame (low byte) with icons (high byte), and the title.
constexpr uint16_t PassiveFrame = 0x0101, PassiveTitle = 0x0002;
constexpr uint16_t ActiveFrame = 0x0503, ActiveTitle = 0x0004;
constexpr uint16_t DraggingFrame = 0x0505, DraggingTitle = 0x0005;

// Room the title leaves on the top line: corners, blanks and number, and the icons.
constexpr int TitleMargin = 10;
constexpr int IconsMargin = 6;

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    EventMask |= evBroadcast;
}

TFrame::TFrame(TStream& s) : TView(s) {}

uint16_t TFrame::StreamType() const { return otFrame; }

std::unique_ptr<TStreamable> TFrame::Build(TStream& s) { return std::make_unique<TFrame>(s); }

const TPalette& TFrame::GetPalette() const {
    static const TPalette palette{std::span<const uint8_t>(cpFrame)};
    return palette;
}

// Gives null when the owner is not a window, so callers test the result before they use it.
TWindow* TFrame::Window() const { return CachedCast<TWindow>(Owner); }

// Returns the column of the window number, or 0 for no number. In a frame 20 wide the number
// stands at 17, or at 13 when the zoom icon needs the room.
int TFrame::NumberX() const {
    const TWindow* window = Window();
    // Draw forms the number by adding it to '0', which works for a single digit only.
    if (window == nullptr || window->Number <= wnNoNumber || window->Number > 9) return 0;
    int x = Size.X - 3;
    if ((window->Flags & wfZoom) != 0) x -= 4;
    // It must not run into the close icon or the left corner.
    int leftmost = (window->Flags & wfClose) != 0 ? CloseIconX + IconWidth + 1 : 2;
    return x >= leftmost ? x : 0;
}

void TFrame::Draw() {
    uint16_t frameColor = PassiveFrame;
    uint16_t titleColor = PassiveTitle;
    const TFrameChars* chars = &SingleLine;
    if (GetState(sfDragging)) {
        frameColor = DraggingFrame;
        titleColor = DraggingTitle;
    } else if (GetState(sfActive)) {
        frameColor = ActiveFrame;
        titleColor = ActiveTitle;
        chars = &DoubleLine;
    }
    // Both bytes of the pair are mapped at once; the low one then colours the lines, and MoveCStr
    // takes the whole pair for the icons.
    frameColor = GetColor(frameColor);
    const uint8_t lineAttr = static_cast<uint8_t>(frameColor & 0xFF);
    const uint8_t titleAttr = static_cast<uint8_t>(GetColor(titleColor) & 0xFF);
    const int width = Size.X;
    // The code below writes at width - 1, so an empty frame has to stop here.
    if (width <= 0 || Size.Y <= 0) return;
    TWindow* window = Window();
    const uint8_t flags = window != nullptr ? window->Flags : 0;
    const bool showIcons = GetState(sfActive);

    TDrawBuffer b;
    b.MoveChar(0, chars->Horizontal, lineAttr, width);
    b.PutChar(0, chars->TopLeft);
    b.PutChar(width - 1, chars->TopRight);
    if (window != nullptr) {
        int room = width - TitleMargin;
        // The room for icons is taken off even while the window is inactive and shows none, so the
        // title does not change its length on activation. A window 40 wide with a close icon
        // leaves 24.
        if ((flags & (wfClose | wfZoom)) != 0) room -= IconsMargin;
        if (room > 0) {
            std::string title = window->GetTitle(room);
            // Cuts the title in case GetTitle returns more than it was asked for.
            if (static_cast<int>(title.size()) > room) title.resize(static_cast<size_t>(room));
            if (!title.empty()) {
                const int length = static_cast<int>(title.size());
                // A title of 5 in a width of 40 starts at 17, with a blank at 16 and another at
                // 22.
                const int at = (width - length) / 2;
                b.MoveChar(at - 1, ' ', titleAttr, 1);
                b.MoveStr(at, title, titleAttr);
                b.MoveChar(at + length, ' ', titleAttr, 1);
            }
        }
        if (int x = NumberX(); x > 0) b.PutChar(x, static_cast<uint8_t>('0' + window->Number));
        if (showIcons && (flags & wfClose) != 0) b.MoveCStr(CloseIconX, CloseIcon, frameColor);
        if (showIcons && (flags & wfZoom) != 0) {
            TPoint min, max;
            window->SizeLimits(min, max);
            // A window already at its greatest size shows the icon for going back.
            b.MoveCStr(ZoomIconX(), window->Size == max ? UnzoomIcon : ZoomIcon, frameColor);
        }
    }
    WriteLine(0, 0, width, 1, b);
    // With a single row the bottom line would overwrite the top one.
    if (Size.Y == 1) return;

    b.MoveChar(0, ' ', lineAttr, width);
    b.PutChar(0, chars->Vertical);
    b.PutChar(width - 1, chars->Vertical);
    if (Size.Y > 2) WriteLine(0, 1, width, Size.Y - 2, b);

    b.MoveChar(0, chars->Horizontal, lineAttr, width);
    b.PutChar(0, chars->BottomLeft);
    b.PutChar(width - 1, chars->BottomRight);
    if (showIcons && (flags & wfGrow) != 0) b.MoveCStr(width - 2, GrowIcon, frameColor);
    WriteLine(0, Size.Y - 1, width, 1, b);
}

void TFrame::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // Draw picks colours and line style from these two states, so a change of either must be shown
    // at once.
    if ((aState & (sfActive | sfDragging)) != 0) DrawView();
}

// Follows the mouse until the button is released and tells whether it is still on the icon then,
// so a press can be called off by moving away.
bool TFrame::TrackIcon(TEvent& event, int x) {
    while (MouseEvent(event, evMouseMove)) {
    }
    TPoint mouse = MakeLocal(event.Mouse.Where);
    return mouse.Y == 0 && mouse.X >= x && mouse.X < x + IconWidth;
}

void TFrame::DragWindow(TEvent& event, uint8_t mode) {
    TWindow* window = Window();
    if (window == nullptr || window->Owner == nullptr) return;
    // The window is dragged within its owner's extent, since its position is relative to that
    // owner.
    TRect limits = window->Owner->GetExtent();
    TPoint min, max;
    window->SizeLimits(min, max);
    window->DragView(event, static_cast<uint8_t>(window->DragMode | mode), limits, min, max);
    ClearEvent(event);
}

void TFrame::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What != evMouseDown) return;
    TWindow* window = Window();
    if (window == nullptr) return;
    const TPoint mouse = MakeLocal(event.Mouse.Where);
    const bool active = GetState(sfActive);
    const uint8_t flags = window->Flags;
    // The command is put in the event queue and not carried out here, so the window still exists
    // while this handler finishes.
    auto send = [&](uint16_t command) {
        TEvent e = TEvent::Command(command, window);
        PutEvent(e);
    };
    if (mouse.Y == 0) {
        // The icons are tested before double clicks and moves, because all of these share the top
        // row and the first match wins.
        if (active && (flags & wfClose) != 0 && mouse.X >= CloseIconX && mouse.X < CloseIconX + IconWidth) {
            if (TrackIcon(event, CloseIconX)) send(cmClose);
            ClearEvent(event);
        } else if (active && (flags & wfZoom) != 0 && mouse.X >= ZoomIconX() && mouse.X < ZoomIconX() + IconWidth) {
            if (TrackIcon(event, ZoomIconX())) send(cmZoom);
            ClearEvent(event);
        } else if ((flags & wfZoom) != 0 && (event.Mouse.EventFlags & meDoubleClick) != 0) {
            send(cmZoom);
            ClearEvent(event);
        } else if ((flags & wfMove) != 0) {
            // What is left of the top row drags the window, even an inactive one, as no active
            // state is asked for.
            DragWindow(event, dmDragMove);
        }
    } else if (active && (flags & wfGrow) != 0 && mouse.Y >= Size.Y - 1 && mouse.X >= Size.X - 2) {
        // The last two columns of the bottom row are the cells that the grow icon covers.
        DragWindow(event, dmDragGrow);
    }
}

}  // namespace tv
