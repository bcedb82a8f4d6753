// Replace all without prompting, in one pass. Replacing occurrence after occurrence moves the
// gap, recounts the line and redraws the view each time; here the text after the cursor is
// rebuilt in place at once, and what each step would have done to the cursor line, the line
// count and the scroll position is followed along the way.

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "editor/editor.h"

namespace editor {

namespace {

constexpr uint8_t CR = 13;
constexpr uint8_t LF = 10;
constexpr uint8_t Tab = 9;

// Line and column of a position, followed byte by byte as LineStart and CharPos count them:
// a CR starts a line, an LF right after it belongs to no line's columns.
struct TPlace {
    int Line = 0;
    int Column = 0;
    bool AfterCr = false;
    bool HasLast = false;  // the byte before, for whole words
    uint8_t Last = 0;

    void Over(const uint8_t* bytes, std::size_t count) {
        for (std::size_t k = 0; k < count; ++k) {
            const uint8_t b = bytes[k];
            if (b == CR) {
                ++Line;
                Column = 0;
            } else if (!(b == LF && AfterCr)) {
                Column = (b == Tab ? Column | 7 : Column) + 1;
            }
            AfterCr = b == CR;
        }
        if (count > 0) {
            HasLast = true;
            Last = bytes[count - 1];
        }
    }
};

int CountCr(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), static_cast<char>(CR)));
}

}  // namespace

void TEditor::ReplaceFollowing() {
    const std::string_view find = FindStr;
    const std::string_view replacement = ReplaceStr;
    if (find.empty() || Buffer == nullptr || HasSelection()) return;
    const bool caseSensitive = (EditorFlags & efCaseSensitive) != 0;
    const bool wholeWords = (EditorFlags & efWholeWordsOnly) != 0;
    const auto* newBytes = reinterpret_cast<const uint8_t*>(replacement.data());
    const uint32_t findLength = static_cast<uint32_t>(find.size());
    const uint32_t replaceLength = static_cast<uint32_t>(replacement.size());
    const int findLines = CountCr(find);
    const int replaceLines = CountCr(replacement);

    // The text from the cursor on lies unchanged after the gap.
    const uint32_t start = CurPtr;
    const uint32_t rest = BufLen - start;

    // First pass: which occurrences are replaced, and where cursor and view end up.
    TPlace place;
    place.Line = CurPos.Y;
    place.Column = CurPos.X;
    if (start > 0) {
        const uint8_t before = BufChar(static_cast<uint16_t>(start - 1));
        place.AfterCr = before == CR;
        place.HasLast = true;
        place.Last = before;
    }
    tv::TPoint delta = Delta;
    tv::TPoint cursor = CurPos;
    int limitY = Limit.Y;
    uint32_t textLength = BufLen;
    uint32_t largest = 0;
    // What TrackCursor makes of the view for a cursor here.
    const auto track = [this, &delta, &limitY](tv::TPoint at, bool center) {
        int x = center ? at.X - Size.X + 1 : std::max(at.X - Size.X + 1, std::min(delta.X, at.X));
        int y = center ? at.Y - Size.Y / 2 : std::max(at.Y - Size.Y + 1, std::min(delta.Y, at.Y));
        delta.X = std::max(0, std::min(x, Limit.X - Size.X));
        delta.Y = std::max(0, std::min(y, limitY - Size.Y));
    };
    std::vector<uint32_t> occurrences;
    {
        const uint8_t* tail = Buffer + start + GapLen;
        uint32_t scanned = 0;
        uint32_t from = 0;
        while (from < rest) {
            const uint16_t size = static_cast<uint16_t>(rest - from);
            const uint16_t found = caseSensitive ? Scan(tail + from, size, find) : IScan(tail + from, size, find);
            if (found == ScanNotFound) break;
            const uint32_t at = from + found;
            if (wholeWords) {
                const bool wordBefore =
                    at > scanned ? IsWordChar(tail[at - 1]) : place.HasLast && IsWordChar(place.Last);
                const bool wordAfter = at + findLength < rest && IsWordChar(tail[at + findLength]);
                if (wordBefore || wordAfter) {
                    from = at + 1;
                    continue;
                }
            }
            // The search selects the occurrence, its cursor at the end.
            const bool center = !(cursor.Y >= delta.Y && cursor.Y < delta.Y + Size.Y);
            place.Over(tail + scanned, at - scanned);
            const TPlace atStart = place;
            place.Over(tail + at, findLength);
            track(tv::TPoint(place.Column, place.Line), center);
            // The replacement keeps the occurrence for undo; it stops the run where it would
            // not fit, and the walk after this one reports it.
            const uint32_t needed = CanUndo ? textLength + replaceLength : textLength - findLength + replaceLength;
            if (needed > textLength && needed > MaxBufLength) break;
            if (delta.Y > atStart.Line) delta.Y = std::max(atStart.Line, delta.Y - findLines);
            limitY += replaceLines - findLines;
            delta.Y = std::max(0, std::min(delta.Y, limitY - Size.Y));
            place = atStart;
            place.Over(newBytes, replaceLength);
            cursor = tv::TPoint(place.Column, place.Line);
            track(cursor, false);
            textLength = textLength - findLength + replaceLength;
            largest = std::max(largest, needed);
            occurrences.push_back(at);
            scanned = from = at + findLength;
        }
    }
    if (occurrences.empty()) return;
    // A block that cannot hold the largest step leaves the run to the walk.
    if (largest > BufSize && !SetBufSize(largest)) return;

    // Second pass: the text is rebuilt from the cursor on. It never grows faster than the gap
    // allows, so writing never overtakes reading, and the bytes of the last occurrence stay
    // just below the text after it, where undo keeps them.
    Lock();
    const uint32_t read = start + GapLen;
    uint32_t write = start;
    uint32_t copied = 0;
    for (uint32_t at : occurrences) {
        std::memmove(Buffer + write, Buffer + read + copied, at - copied);
        write += at - copied;
        if (replaceLength > 0) std::memcpy(Buffer + write, newBytes, replaceLength);
        write += replaceLength;
        copied = at + findLength;
    }
    CurPtr = static_cast<uint16_t>(write);
    SelStart = SelEnd = CurPtr;
    BufLen = static_cast<uint16_t>(textLength);
    GapLen = static_cast<uint16_t>(BufSize - BufLen);
    DelCount = static_cast<uint16_t>(CanUndo ? findLength : 0);
    InsCount = static_cast<uint16_t>(CanUndo ? replaceLength : 0);
    CurPos = cursor;
    Limit.Y = limitY;
    Delta = delta;
    DrawLine = static_cast<int16_t>(CurPos.Y);
    DrawPtr = LineStart(CurPtr);
    if (!IsClipboard()) Modified = true;
    SetBufSize(uint32_t{BufLen} + DelCount);
    Update(ufView);
    Unlock();
}

}  // namespace editor
