// Search, replace and goto line of TEditor.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor.h"
#include "editor/editor_dialog.h"
#include "editor/find_dialog.h"
#include "tv/message_box.h"

namespace editor {

namespace {

// Searches the gap buffer, replaces matches and jumps to a line number. Find and Replace store the
// dialog's answers in the editor's fields and pass a start position to DoSearchReplace, which
// cmSearchAgain also calls to repeat the last operation. Each round, Search selects a match found
// by FindInText, and InsertText then replaces that selection. FindInText hides the gap by scanning
// contiguous pieces with Scan or IScan, so positions outside it are text positions, not buffer
// offsets.
constexpr uint8_t ToUpper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - ('a' - 'A')) : c; }

template <class Equal>
uint16_t ScanWith(const uint8_t* block, uint16_t size, std::string_view str, Equal equal) {
    if (str.empty() || str.size() > size) return ScanNotFound;
    const uint8_t* end = block + size;
    const uint8_t* found = std::search(block, end, str.begin(), str.end(), equal);
    // Because the string is not empty, a real match starts before end, so end can only mean that
    // nothing was found.
    return found == end ? ScanNotFound : static_cast<uint16_t>(found - block);
}

// Text positions here fit in 16 bits, so this 32-bit value cannot be mistaken for one.
constexpr uint32_t NotFound = std::numeric_limits<uint32_t>::max();

// The first occurrence at or after pos in the text's order: in the bytes before the gap,
// across it, then after it.
uint32_t FindInText(const TEditor& e, uint32_t pos, std::string_view str, bool caseSensitive) {
    const auto scan = [&](const uint8_t* block, uint32_t size) {
        return caseSensitive ? Scan(block, static_cast<uint16_t>(size), str)
                             : IScan(block, static_cast<uint16_t>(size), str);
    };
    // The string must not be empty, or length - 1 below would wrap around; Search checks this
    // first.
    const uint32_t length = static_cast<uint32_t>(str.size());
    if (pos < e.CurPtr) {
        uint16_t r = scan(e.Buffer + pos, e.CurPtr - pos);
        if (r != ScanNotFound) return pos + r;
        // Only an occurrence that straddles the gap is left before CurPtr.
        const uint32_t seamStart = std::max<uint32_t>(pos, e.CurPtr >= length - 1 ? e.CurPtr - (length - 1) : 0);
        // The seam takes length - 1 bytes from each side of the gap. With CurPtr 100 and a 5-byte
        // string it covers 96 to 103, where each possible match starts at 96 to 99 and so crosses
        // position 100. Both ends are limited to the range being searched.
        const uint32_t seamEnd = std::min<uint32_t>(e.BufLen, e.CurPtr + length - 1);
        std::vector<uint8_t> seam;
        seam.reserve(seamEnd - seamStart);
        for (uint32_t p = seamStart; p < seamEnd; ++p) seam.push_back(e.BufChar(static_cast<uint16_t>(p)));
        r = scan(seam.data(), static_cast<uint32_t>(seam.size()));
        if (r != ScanNotFound) return seamStart + r;
        pos = e.CurPtr;
    }
    if (pos >= e.BufLen) return NotFound;
    // Text from CurPtr on is stored GapLen bytes further along: with CurPtr 100 and GapLen 50,
    // position 120 is at Buffer + 170.
    const uint16_t r = scan(e.Buffer + e.CurPtr + e.GapLen + (pos - e.CurPtr), e.BufLen - pos);
    return r == ScanNotFound ? NotFound : pos + r;
}

// The end is exclusive: for a match from 4 to 7, the bytes at 3 and 7 are tested. The start and
// end of the text count as word boundaries.
bool IsWholeWord(const TEditor& e, uint32_t start, uint32_t end) {
    if (start > 0 && IsWordChar(e.BufChar(static_cast<uint16_t>(start - 1)))) return false;
    if (end < e.BufLen && IsWordChar(e.BufChar(static_cast<uint16_t>(end)))) return false;
    return true;
}

// Leading spaces, an optional sign, then decimal digits or $ and hexadecimal digits;
// nothing else. Values too large for any line number are kept just above the range.
std::optional<int32_t> ParseLineNumber(std::string_view text) {
    constexpr int32_t Cap = 0x10000;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    // An empty entry, a lone sign and a lone $ all end here, having no digits.
    if (i == text.size()) return std::nullopt;
    int32_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        if (digit < 0) return std::nullopt;
        // Capping after each digit prevents overflow: the largest intermediate value is 65536 * 16
        // + 15, well within 32 bits.
        value = std::min(Cap, value * base + digit);
    }
    return negative ? -value : value;
}

constexpr uint16_t ErrorBox = tv::mfError | tv::mfOKButton | tv::mfLeftAlign;

}  // namespace

uint16_t Scan(const uint8_t* block, uint16_t size, std::string_view str) {
    // The cast matters where char is signed: a byte such as 0xE9 would otherwise be negative and
    // never equal the text byte.
    return ScanWith(block, size, str, [](uint8_t text, char s) { return text == static_cast<uint8_t>(s); });
}

// Only a to z are folded, so bytes from 0x80 up must match exactly.
uint16_t IScan(const uint8_t* block, uint16_t size, std::string_view str) {
    return ScanWith(block, size, str, [](uint8_t text, char s) {
        const uint8_t wanted = ToUpper(static_cast<uint8_t>(s));
        return text == wanted || ToUpper(text) == wanted;
    });
}

void TEditor::Find() {
    TFindDialogRec rec;
    rec.Find.Set(FindStr);
    rec.Options.Set(EditorFlags);
    rec.Origin.Set(SearchOrigin);
    if (EditorDialog(TFindPrompt{rec}) == tv::cmCancel) return;
    FindStr = rec.Find.Get();
    // Clearing efDoReplace makes a later cmSearchAgain repeat a plain search, even if the last
    // operation was a replace.
    EditorFlags = static_cast<uint16_t>(rec.Options.Get() & ~efDoReplace);
    SearchOrigin = rec.Origin.Get();
    DoSearchReplace(SearchOrigin == 0 ? CurPtr : 0);
}

void TEditor::Replace() {
    TReplaceDialogRec rec;
    rec.Find.Set(FindStr);
    rec.Replace.Set(ReplaceStr);
    rec.Options.Set(EditorFlags);
    rec.Origin.Set(SearchOrigin);
    if (EditorDialog(TReplacePrompt{rec}) == tv::cmCancel) return;
    FindStr = rec.Find.Get();
    ReplaceStr = rec.Replace.Get();
    EditorFlags = static_cast<uint16_t>(rec.Options.Get() | efDoReplace);
    SearchOrigin = rec.Origin.Get();
    DoSearchReplace(SearchOrigin == 0 ? CurPtr : 0);
}

// Runs one search, or a series under efReplaceAll. The answer is reset to cmCancel each round, so
// a failed search or a plain find ends the loop.
void TEditor::DoSearchReplace(uint16_t startPos) {
    constexpr uint16_t ReplaceAllRun = efReplaceAll | efDoReplace;
    uint16_t pos = startPos;
    uint16_t answer = tv::cmCancel;
    do {
        answer = tv::cmCancel;
        if (!Search(FindStr, EditorFlags, pos)) {
            // A replace-all run normally ends with a search that finds nothing, so failure is
            // reported only for other searches.
            if ((EditorFlags & ReplaceAllRun) != ReplaceAllRun) EditorDialog(TSearchFailedPrompt{});
        } else if (EditorFlags & efDoReplace) {
            answer = tv::cmYes;
            if (EditorFlags & efPromptOnReplace) {
                const tv::TPoint cursor = MakeGlobal(tv::TPoint(CurPos.X - Delta.X, CurPos.Y - Delta.Y));
                // With efReplaceAll, an answer other than yes or cancel skips this match and the
                // loop goes on.
                answer = EditorDialog(TConfirmReplacePrompt{cursor});
            }
            if (answer == tv::cmYes) {
                Lock();
                const bool replaced = InsertText(ReplaceStr.data(), static_cast<uint32_t>(ReplaceStr.size()), false);
                TrackCursor(false);
                Unlock();
                // A replacement that does not fit leaves the occurrence and ends the run: one
                // message, not one for every occurrence after it.
                if (!replaced)
                    answer = tv::cmCancel;
                else if ((EditorFlags & (ReplaceAllRun | efPromptOnReplace)) == ReplaceAllRun)
                    ReplaceFollowing();
            }
        }
        // Continuing from the cursor keeps inserted text from being searched again, so replacing a
        // with aa comes to an end. After ReplaceFollowing, the next search starts behind its last
        // replacement and picks up any match it left.
        pos = CurPtr;
    } while (answer != tv::cmCancel && (EditorFlags & efReplaceAll));
}

bool TEditor::Search(std::string_view str, uint16_t opts, uint16_t startPos) {
    if (str.empty() || str.size() > BufLen || Buffer == nullptr) return false;
    const bool center = !CursorVisible();
    // Kept in 32 bits so that start + 1 cannot wrap to 0 and restart the search.
    uint32_t pos = startPos;
    while (pos <= BufLen) {
        const uint32_t start = FindInText(*this, pos, str, (opts & efCaseSensitive) != 0);
        if (start == NotFound) return false;
        const uint32_t end = start + static_cast<uint32_t>(str.size());
        if (!(opts & efWholeWordsOnly) || IsWholeWord(*this, start, end)) {
            Lock();
            SetSelect(static_cast<uint16_t>(start), static_cast<uint16_t>(end), false);
            TrackCursor(center);
            Unlock();
            return true;
        }
        // Advancing by one, not by the match length, finds overlapping candidates. Searching "ba a
        // a" for the whole words "a a" rejects the match at 1 and accepts the one at 3.
        pos = start + 1;
    }
    return false;
}

void TEditor::GotoLine() {
    TGotoLineRec rec;
    rec.Set(std::to_string(LastGotoLine));
    if (EditorDialog(TGotoLinePrompt{rec}) == tv::cmCancel) return;
    const std::optional<int32_t> number = ParseLineNumber(rec.Get());
    if (!number || *number < 1 || *number > Limit.Y) {
        tv::MessageBox("There are only 1-" + std::to_string(Limit.Y) + " Lines!", ErrorBox);
        LastGotoLine = 1;
        return;
    }
    LastGotoLine = *number;
    uint16_t line = LineStart(CurPtr);
    for (int y = CurPos.Y; y < LastGotoLine - 1; ++y) line = NextLine(line);
    for (int y = CurPos.Y; y > LastGotoLine - 1; --y) line = PrevLine(line);
    Lock();
    // The cursor lands at the column of the view's left edge, and mode 0 does not extend a
    // selection.
    SetCurPtr(CharPtr(line, Delta.X), 0);
    TrackCursor(true);
    Unlock();
}

}  // namespace editor
