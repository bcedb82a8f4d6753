// The header of a compare window.

#include "compare/compare_header.h"

#include <algorithm>
#include <array>
#include <span>

#include "tv/frame.h"
#include "tv/window.h"

namespace compare {

namespace {

constexpr std::string_view Separator = " and ";
constexpr int SeparatorLength = static_cast<int>(Separator.size());
constexpr std::string_view ShortenedMark = ".\\";
constexpr int ShortenedMarkLength = static_cast<int>(ShortenedMark.size());
constexpr uint8_t SingleLine = 196;
constexpr uint8_t DoubleLine = 205;

// Header colours: the three frame looks, then normal, first-file and second-file text.
constexpr uint8_t FramePassive = 1;
constexpr uint8_t FrameActive = 2;
constexpr uint8_t FrameIcons = 3;
constexpr uint8_t NormalText = 4;
constexpr uint8_t FirstText = 5;
constexpr uint8_t SecondText = 6;

std::string Cut(std::string_view name) { return std::string(name.substr(0, std::min(name.size(), MaxHeaderName))); }

int Length(const std::string& s) { return static_cast<int>(s.size()); }

// Drops everything up to and including the first backslash; false when there is none.
bool DropLeadingDirectory(std::string& name) {
    const std::size_t slash = name.find('\\');
    if (slash == std::string::npos) return false;
    name.erase(0, slash + 1);
    return true;
}

}  // namespace

// Both names stay whole if they fit. Otherwise each round takes one leading directory off both,
// until names, two marks and separator together are shorter than width or no backslash is left.
// With width 28, C:\SRC\A.PAS and C:\OLD\A.PAS need 12 + 5 + 12 = 29 columns; one round leaves 9 +
// 2 + 9 + 2 + 5 = 27, giving .\SRC\A.PAS and .\OLD\A.PAS. Names without directories can still
// exceed width.
THeaderNames ShortenHeaderNames(std::string_view name1, std::string_view name2, int width) {
    THeaderNames names{Cut(name1), Cut(name2)};
    if (Length(names.Name1) + SeparatorLength + Length(names.Name2) <= width) return names;
    const std::size_t full1 = names.Name1.size();
    const std::size_t full2 = names.Name2.size();
    bool dropped = false;
    do {
        dropped = DropLeadingDirectory(names.Name1);
        // The call stands left of the ||, so the second name is shortened even when the first
        // already was.
        dropped = DropLeadingDirectory(names.Name2) || dropped;
    } while (dropped &&
             Length(names.Name1) + ShortenedMarkLength + Length(names.Name2) + ShortenedMarkLength + SeparatorLength >=
                 width);
    // Only a name that lost something gets the mark. After losing just a leading backslash it ends
    // up longer than before, so it is cut again.
    if (names.Name1.size() < full1) names.Name1 = Cut(std::string(ShortenedMark) + names.Name1);
    if (names.Name2.size() < full2) names.Name2 = Cut(std::string(ShortenedMark) + names.Name2);
    return names;
}

TCompareHeader::TCompareHeader(const tv::TRect& bounds, std::string_view name1, std::string_view name2)
    : TView(bounds), Name1(Cut(name1)), Name2(Cut(name2)) {
    GrowMode = tv::gfGrowHiX;
}

uint16_t TCompareHeader::StreamType() const { return otCompareHeader; }

const tv::TPalette& TCompareHeader::GetPalette() const {
    static const tv::TPalette palette{std::span<const uint8_t>(cpCompareHeader)};
    return palette;
}

void TCompareHeader::Draw() {
    // Colour k of the header is colours[k - 1]; the header looks like the frame it covers.
    std::array<uint8_t, 6> colors{};
    uint8_t line = SingleLine;
    // Dragging is tested first and so wins over active. In this look and the passive one all six
    // entries are equal, and the names do not stand out.
    if (GetState(tv::sfDragging)) {
        colors.fill(MapColor(FrameIcons));
    } else if (!GetState(tv::sfActive)) {
        colors.fill(MapColor(FramePassive));
    } else {
        for (std::size_t k = 0; k < colors.size(); ++k) colors[k] = MapColor(static_cast<uint8_t>(k + 1));
        line = DoubleLine;
    }
    auto color = [&colors](uint8_t k) { return colors[k - 1]; };

    const int width = Size.X;
    if (width <= 0) return;
    tv::TDrawBuffer b;
    b.MoveChar(0, line, color(FrameActive), width);
    const THeaderNames names = ShortenHeaderNames(Name1, Name2, width);
    const int a = Length(names.Name1);
    // Capping total at width keeps x from going negative, so names that are too long start at
    // column 0. With width 40 and total 27, x is 6 and the blank before the names goes to column
    // 5.
    const int total = std::min(a + SeparatorLength + Length(names.Name2), width);
    int x = (width - total) / 2;
    if (x > 0) b.MoveChar(x - 1, ' ', color(FrameActive), 1);
    x += b.MoveStr(x, names.Name1, color(FirstText));
    x += b.MoveStr(x, Separator, color(NormalText));
    x += b.MoveStr(x, names.Name2, color(SecondText));
    b.MoveChar(x, ' ', color(FrameActive), 1);
    WriteLine(0, 0, width, 1, b);
}

// The header lies over the top row of the window's frame, so after the base handling the frame
// gets the event too.
void TCompareHeader::HandleEvent(tv::TEvent& event) {
    TView::HandleEvent(event);
    if (Owner == nullptr) return;
    auto* window = dynamic_cast<tv::TWindow*>(Owner);
    if (window != nullptr && window->Frame != nullptr) window->Frame->HandleEvent(event);
}

// Draw picks its colours and line by the dragging and active states, so a change of these has to
// redraw the view.
void TCompareHeader::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState == tv::sfDragging || (aState & (tv::sfActive | tv::sfSelected)) != 0) DrawView();
}

}  // namespace compare
