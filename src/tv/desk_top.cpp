/*
 * Holds the application's windows over a background and arranges them on command. Tiling and
 * cascading both count the visible subviews marked ofTileable, give up through TileError if the
 * area is too small, and then place the views one by one while the group is locked. The event
 * handler steps through the windows, using the background as the marker for the bottom of the
 * stack. The stream registration of the basic view types is also done here.
 */
#include "tv/desk_top.h"

#include <cmath>

#include "tv/program.h"
#include "tv/stream.h"
#include "tv/stream_types.h"

namespace tv {

namespace {

bool Tileable(const TView* p) { return (p->Options & ofTileable) && (p->State & sfVisible); }

// Columns and rows for n tiles, as square as possible; the larger count goes to rows
// unless columns come first.
void MostEqualDivisors(int n, int& columns, int& rows, bool columnsFirst) {
    // The truncated root can come out one too low through rounding; the loop that follows corrects
    // it.
    int i = static_cast<int>(std::sqrt(static_cast<double>(n)));
    while ((i + 1) * (i + 1) <= n) ++i;
    if (n % i != 0 && n % (i + 1) == 0) ++i;
    // Seven tiles start with i = 2, and 7 / 2 = 3 is larger, so the result is 3 rows by 2 columns,
    // or the reverse with columnsFirst.
    if (i < n / i) i = n / i;
    if (columnsFirst) {
        columns = i;
        rows = n / i;
    } else {
        rows = i;
        columns = n / i;
    }
}

// Neighbouring tiles compute their common edge from the same pos, so rounding leaves no gap or
// overlap: 0..80 in three parts is cut at 26 and 53.
int DividerLoc(int lo, int hi, int count, int pos) { return (hi - lo) * pos / count + lo; }

}  // namespace

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    Background = Insert(InitBackground(GetExtent()));
}

TDeskTop::TDeskTop(TStream& s) : TGroup(s) { Awaken(); }

TDeskTop::~TDeskTop() {
    // Clears the global pointer only if it refers to this desktop, so destroying another one does
    // not disturb it.
    if (DeskTop == this) DeskTop = nullptr;
}

uint16_t TDeskTop::StreamType() const { return otDeskTop; }

std::unique_ptr<TBackground> TDeskTop::InitBackground(const TRect& bounds) {
    return std::make_unique<TBackground>(bounds);
}

// Finds the background again among the subviews after loading; if there are several, the last one
// visited wins.
void TDeskTop::Awaken() {
    Background = nullptr;
    for (TView* p : Subviews()) {
        if (auto* b = dynamic_cast<TBackground*>(p)) Background = b;
    }
}

void TDeskTop::Tile(const TRect& r) {
    int count = 0;
    for (TView* p : Subviews()) count += Tileable(p) ? 1 : 0;
    // Stops here also because MostEqualDivisors would divide by zero for no tiles.
    if (count == 0) return;
    int columns = 1;
    int rows = 1;
    MostEqualDivisors(count, columns, rows, TileColumnsFirst);
    if (r.Width() / columns == 0 || r.Height() / rows == 0) {
        TileError();
        return;
    }
    // The last columns take one tile more each when the count does not divide evenly.
    int leftOver = count % columns;
    // Seven tiles in 2 columns of 3 rows leave one over: the first column holds 3 plain tiles and
    // the last holds 4. Tile 5 then lands in column (5 - 3) / 4 + 1 = 1, row 2.
    int plain = (columns - leftOver) * rows;
    Lock();
    int pos = 0;
    ForEach([&](TView* p) {
        if (!Tileable(p)) return;
        int column = 0;
        int row = 0;
        int rowsHere = rows;
        if (pos < plain) {
            column = pos / rows;
            row = pos % rows;
        } else {
            column = (pos - plain) / (rows + 1) + (columns - leftOver);
            row = (pos - plain) % (rows + 1);
            rowsHere = rows + 1;
        }
        TRect tile(DividerLoc(r.A.X, r.B.X, columns, column), DividerLoc(r.A.Y, r.B.Y, rowsHere, row),
                   DividerLoc(r.A.X, r.B.X, columns, column + 1), DividerLoc(r.A.Y, r.B.Y, rowsHere, row + 1));
        p->Locate(tile);
        ++pos;
    });
    NeedsRedraw = true;
    Unlock();
}

void TDeskTop::Cascade(const TRect& r) {
    int count = 0;
    TView* back = nullptr;
    for (TView* p : Subviews()) {
        if (Tileable(p)) {
            ++count;
            // Ends as the last tileable view visited, the one that gets offset 0 below.
            back = p;
        }
    }
    if (count == 0) return;
    TPoint min, max;
    back->SizeLimits(min, max);
    // The smallest place is count - 1 cells narrower and lower than r: five windows in 80 columns
    // leave 76.
    if (min.X > r.Width() - count + 1 || min.Y > r.Height() - count + 1) {
        TileError();
        return;
    }
    Lock();
    int offset = count - 1;
    // Three windows start 2, 1 and 0 cells in from the top left corner, and all share the bottom
    // right one.
    ForEach([&](TView* p) {
        if (!Tileable(p)) return;
        TRect place = r;
        place.A.X += offset;
        place.A.Y += offset;
        p->Locate(place);
        --offset;
    });
    NeedsRedraw = true;
    Unlock();
}

void RegisterViews() {
    RegisterType(otView, &BuildStreamable<TView>);
    RegisterType(otGroup, &BuildStreamable<TGroup>);
    RegisterType(otBackground, &BuildStreamable<TBackground>);
    RegisterType(otDeskTop, &BuildStreamable<TDeskTop>);
}

void TDeskTop::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
    case cmNext: FocusNext(false); break;
    case cmPrev:
        // Moves the current window to the bottom, just above the background, unless it refuses to
        // give up the focus.
        if (Current != nullptr && Valid(cmReleasedFocus)) Current->PutInFrontOf(Background);
        break;
    // Returns before ClearEvent, so commands not handled here stay available to others.
    default: return;
    }
    ClearEvent(event);
}

}  // namespace tv
