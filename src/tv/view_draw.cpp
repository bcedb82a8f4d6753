// Screen output of views: every write goes up the owner chain to the program's screen
// buffer, clipped to each owner and cut around the views in front; cells under a shadow
// of a view in front take the shadow attribute.

#include <algorithm>
#include <cstddef>

#include "tv/cached_cast.h"
#include "tv/group.h"
#include "tv/program.h"
#include "tv/view.h"
#include "view_visibility.h"

namespace tv {

namespace {

// One row segment on its way to the screen: columns [X1, X2) of row Y in the coordinates
// of the view being passed; Source[i] is the cell for column SourceX + i.
class RowWriter {
public:
    RowWriter(const term::Cell* source, bool probe) : source_(source), probe_(probe) {}

    // From the view's own coordinates to the screen.
    void Pass(const TView* view, int y, int x1, int x2, int sourceX, bool shadowed) {
        if (x1 >= x2) return;
        const TGroup* owner = view->Owner;
        if (owner == nullptr) {
            if (view == Application) Emit(y, x1, x2, sourceX, shadowed);
            return;
        }
        y += view->Origin.Y;
        x1 += view->Origin.X;
        x2 += view->Origin.X;
        sourceX += view->Origin.X;
        if (y < 0 || y >= owner->Size.Y) return;
        x1 = std::max(x1, 0);
        x2 = std::min(x2, owner->Size.X);
        Siblings(owner, view->PrevView(), y, x1, x2, sourceX, shadowed);
    }

    bool Reached() const { return reached_; }

private:
    // Cuts the segment around the subviews of owner from nearest toward the front (nearest
    // and every view in front of it).
    void Siblings(const TGroup* owner, const TView* nearest, int y, int x1, int x2, int sourceX, bool shadowed) {
        if (x1 >= x2 || (probe_ && reached_)) return;
        for (const TView* p = nearest; p != nullptr; p = p->PrevView()) {
            if (!(p->State & sfVisible)) continue;
            TRect b = p->GetBounds();
            if (y >= b.A.Y && y < b.B.Y && x1 < b.B.X && x2 > b.A.X) {
                // The pieces beside the view may still lie under its shadow.
                Siblings(owner, p, y, x1, std::min(x2, b.A.X), sourceX, shadowed);
                Siblings(owner, p, y, std::max(x1, b.B.X), x2, sourceX, shadowed);
                return;
            }
            if ((p->State & sfShadow) && !shadowed) {
                int s1 = 0;
                int s2 = 0;
                if (y >= b.A.Y + ShadowSize.Y && y < b.B.Y) {
                    s1 = b.B.X;
                    s2 = b.B.X + ShadowSize.X;
                } else if (y >= b.B.Y && y < b.B.Y + ShadowSize.Y) {
                    s1 = b.A.X + ShadowSize.X;
                    s2 = b.B.X + ShadowSize.X;
                }
                if (s1 < s2 && x1 < s2 && x2 > s1) {
                    Siblings(owner, p->PrevView(), y, x1, std::min(x2, s1), sourceX, false);
                    Siblings(owner, p->PrevView(), y, std::max(x1, s1), std::min(x2, s2), sourceX, true);
                    Siblings(owner, p->PrevView(), y, std::max(x1, s2), x2, sourceX, false);
                    return;
                }
            }
        }
        Pass(owner, y, x1, x2, sourceX, shadowed);
    }

    void Emit(int y, int x1, int x2, int sourceX, bool shadowed) {
        term::ScreenBuffer& screen = Application->Screen();
        if (y < 0 || y >= screen.Height()) return;
        x1 = std::max(x1, 0);
        x2 = std::min(x2, screen.Width());
        if (x1 >= x2) return;
        reached_ = true;
        if (probe_) return;
        term::Cell* row = screen.Row(y);
        for (int x = x1; x < x2; ++x) {
            term::Cell cell = source_[x - sourceX];
            if (shadowed) cell.Attr = ShadowAttr;
            row[x] = cell;
        }
    }

    const term::Cell* source_;
    bool probe_;
    bool reached_ = false;
};

// The innermost locked group among the view and its owners, if any.
TGroup* LockedOwner(TView* view) {
    if (auto* group = CachedCast<TGroup>(view); group != nullptr && group->LockFlag > 0) return group;
    for (TGroup* owner = view->Owner; owner != nullptr; owner = owner->Owner) {
        if (owner->LockFlag > 0) return owner;
    }
    return nullptr;
}

// Whether the view and all its owners are visible, up to the program.
bool ShownOnScreen(const TView* view) {
    if (Application == nullptr) return false;
    const TView* p = view;
    for (; p->Owner != nullptr; p = p->Owner) {
        if (!(p->State & sfVisible)) return false;
    }
    return p == Application && (p->State & sfVisible);
}

void WriteRow(TView* view, int x, int y, int count, const term::Cell* cells) {
    if (y < 0 || y >= view->Size.Y || count <= 0) return;
    // Not on the screen, a view has nothing to draw, now or when a locked owner is drawn:
    // showing it (or what hides it) draws it then.
    if (!ShownOnScreen(view)) return;
    if (TGroup* locked = LockedOwner(view)) {
        locked->NeedsRedraw = true;
        return;
    }
    int x1 = std::max(x, 0);
    int x2 = std::min(x + count, view->Size.X);
    RowWriter writer(cells, false);
    writer.Pass(view, y, x1, x2, x, false);
}

}  // namespace

void TView::Draw() {
    TDrawBuffer buf;
    buf.MoveChar(0, ' ', MapColor(1), Size.X);
    WriteLine(0, 0, Size.X, Size.Y, buf);
}

void TView::DrawView() {
    // See WriteRow: off the screen there is nothing to draw, now or at an Unlock.
    if (!ShownOnScreen(this)) return;
    if (TGroup* locked = LockedOwner(this)) {
        locked->NeedsRedraw = true;
        return;
    }
    if (!Exposed()) return;
    Draw();
    DrawCursor();
}

bool TView::Exposed() const {
    if (Size.X <= 0 || Size.Y <= 0 || !ShownOnScreen(this)) return false;
    for (int y = 0; y < Size.Y; ++y) {
        RowWriter probe(nullptr, true);
        probe.Pass(this, y, 0, Size.X, 0, false);
        if (probe.Reached()) return true;
    }
    return false;
}

void TView::WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf) {
    WriteLine(x, y, std::min(w, MaxViewWidth), h, buf);
}

void TView::WriteBuf(int x, int y, int w, int h, const term::Cell* cells) {
    if (w <= 0) return;
    for (int row = 0; row < h; ++row) WriteRow(this, x, y + row, w, cells + static_cast<std::ptrdiff_t>(row) * w);
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
    w = std::min(w, MaxViewWidth);
    for (int row = 0; row < h; ++row) WriteRow(this, x, y + row, w, buf.Data());
}

void TView::WriteChar(int x, int y, uint8_t c, uint8_t color, int count) {
    if (count <= 0) return;
    TDrawBuffer buf;
    buf.MoveChar(0, c, MapColor(color), count);
    WriteRow(this, x, y, std::min(count, MaxViewWidth), buf.Data());
}

void TView::WriteStr(int x, int y, std::string_view str, uint8_t color) {
    if (str.empty()) return;
    TDrawBuffer buf;
    int n = buf.MoveStr(0, str, MapColor(color));
    WriteRow(this, x, y, n, buf.Data());
}

// Whether a cell of the view (view coordinates) can be seen, shadows not counting.
bool CellVisible(const TView* view, TPoint cell) {
    if (!view->GetExtent().Contains(cell) || !ShownOnScreen(view)) return false;
    RowWriter probe(nullptr, true);
    probe.Pass(view, cell.Y, cell.X, cell.X + 1, cell.X, false);
    return probe.Reached();
}

}  // namespace tv
