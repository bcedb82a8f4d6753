#pragma once

// A window: a framed group on the desktop that can be moved, resized, zoomed and closed,
// with a number for Alt+1 .. Alt+9 and one of three palettes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tv/cached_cast.h"
#include "tv/group.h"
#include "tv/stream.h"

namespace tv {

class TFrame;
class TScrollBar;

// Window flags (TWindow::Flags).
constexpr uint8_t wfMove = 0x01;
constexpr uint8_t wfGrow = 0x02;
constexpr uint8_t wfClose = 0x04;
constexpr uint8_t wfZoom = 0x08;

// A window without a number.
constexpr int16_t wnNoNumber = 0;

// Options of StandardScrollBar.
constexpr uint16_t sbHorizontal = 0x0000;
constexpr uint16_t sbVertical = 0x0001;
constexpr uint16_t sbHandleKeyboard = 0x0002;

// The smallest window (SizeLimits).
constexpr TPoint MinWinSize{16, 6};

class TWindow : public TGroup {
public:
    // A movable, resizable, closable, zoomable blue window with a shadow and a frame made
    // by InitFrame. ZoomRect starts as the bounds.
    TWindow(const TRect& bounds, std::string_view title, int16_t number);
    // The group part (the frame among its subviews), then Flags (byte), ZoomRect (four
    // 16-bit integers), Number and Palette (16-bit integers), the index of the frame among
    // the subviews counting from the front with 1 (0: none), and Title (a string).
    explicit TWindow(TStream& s);

    uint16_t StreamType() const override;
    void Store(TStream& s) const override;
    static std::unique_ptr<TStreamable> Build(TStream& s);

    // Makes the frame. The constructor can only reach TWindow's own version; a window that
    // overrides it calls RebuildFrame at the end of its own constructor.
    virtual std::unique_ptr<TFrame> InitFrame(const TRect& bounds);
    // The title as the frame shows it, at most maxSize characters; the default is Title.
    virtual std::string GetTitle(int maxSize);

    // Closes the window if Valid(cmClose) allows: the window takes itself out of its owner
    // and is destroyed. A window without an owner belongs to whoever holds it and stays.
    virtual void Close();
    // Toggles between the largest size (the owner's extent) and ZoomRect; nothing without
    // an owner.
    virtual void Zoom();
    // A vertical bar on the right edge of the frame or a horizontal one on its bottom edge;
    // with sbHandleKeyboard it also takes the keys while the window has the focus.
    TScrollBar* StandardScrollBar(uint16_t options);

    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    void SizeLimits(TPoint& min, TPoint& max) override;

    uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
    TRect ZoomRect;
    int16_t Number = wnNoNumber;
    int16_t Palette = 0;  // wpBlueWindow, wpCyanWindow, wpGrayWindow
    TFrame* Frame = nullptr;
    std::string Title;

protected:
    // Destroys the frame and makes a new one with InitFrame (see InitFrame).
    void RebuildFrame();

    // Links to the window's own subviews in its stream image, written after the group part
    // (Store) and read after it (stream constructor): the subview's index counting from the
    // front with 1, as for the group's current view; 0 for none or for a view that is not
    // a subview (or not a T when read).
    void PutSubViewPtr(TStream& s, const TView* p) const;
    void PutSubViewPtr(TRecordWriter& w, const TView* p) const {
        w.Word(static_cast<uint16_t>(p != nullptr ? IndexOf(p) : 0));
    }
    template <class T>
    void GetSubViewPtr(TStream& s, T*& p) const {
        p = CachedCast<T>(At(s.ReadWord()));
    }
    template <class T>
    void GetSubViewPtr(TRecordReader& r, T*& p) const {
        p = CachedCast<T>(At(r.Word()));
    }
};

}  // namespace tv
