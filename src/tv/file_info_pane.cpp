/*
 * Shows where a file dialog is looking and what entry is focused there. The first row holds the
 * owning dialog's directory and wildcard, the second the line built by FileInfoLine, and any
 * further rows are blank. HandleEvent copies the record of each cmFileFocused broadcast into
 * FileRec, so a later Draw works from the pane's own copy and not from the list's record.
 */
#include "tv/file_info_pane.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

#include "dos/date_time.h"
#include "tv/file_dialog.h"

namespace tv {

namespace {

constexpr std::array<const char*, 12> MonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* DirectoryText = "Directory";
constexpr int NameWidth = 12;
constexpr int SizeWidth = 9;

}  // namespace

std::string FileInfoLine(const TSearchRec& rec) {
    const dos::DateTime stamp = dos::UnpackTime(rec.Time);
    const std::string size = rec.IsDirectory() ? DirectoryText : std::to_string(rec.Size);
    // A month outside 1 to 12 falls back to index 0, which keeps the table lookup in range at the
    // price of showing Jan.
    const int month = stamp.Month >= 1 && stamp.Month <= 12 ? stamp.Month - 1 : 0;
    const bool pm = stamp.Hour >= 12;
    // Hours 0 and 12 both show as 12, and 15 shows as 3 with 'p'.
    const int hour = stamp.Hour % 12 == 0 ? 12 : stamp.Hour % 12;
    std::array<char, 64> when{};
    std::snprintf(when.data(), when.size(), "%s %2d, %4d  %2d:%02d%cm", MonthNames[static_cast<size_t>(month)],
                  static_cast<int>(stamp.Day), static_cast<int>(stamp.Year), hour, static_cast<int>(stamp.Min),
                  pm ? 'p' : 'a');
    std::string line = " " + rec.Name;
    // Without the max, a name longer than 12 characters would give a negative count, which the
    // cast turns into a huge one.
    line.append(static_cast<size_t>(std::max(0, NameWidth - static_cast<int>(rec.Name.size()))), ' ');
    line += ' ';
    line += size;
    line.append(static_cast<size_t>(std::max(0, SizeWidth - static_cast<int>(size.size()))), ' ');
    line += ' ';
    line += when.data();
    return line;
}

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) { EventMask |= evBroadcast; }

const TPalette& TFileInfoPane::GetPalette() const {
    static const TPalette palette{std::span<const uint8_t>(cpInfoPane)};
    return palette;
}

void TFileInfoPane::Draw() {
    const uint8_t color = MapColor(1);
    TDrawBuffer b;
    std::string path;
    if (const auto* dialog = dynamic_cast<const TFileDialog*>(Owner)) path = dialog->Directory + dialog->WildCard;
    b.MoveChar(0, ' ', color, Size.X);
    b.MoveStr(1, path, color);
    WriteLine(0, 0, Size.X, 1, b);
    if (Size.Y < 2) return;
    b.MoveChar(0, ' ', color, Size.X);
    if (HasEntry) b.MoveStr(0, FileInfoLine(FileRec), color);
    WriteLine(0, 1, Size.X, 1, b);
    b.MoveChar(0, ' ', color, Size.X);
    if (Size.Y > 2) WriteLine(0, 2, Size.X, Size.Y - 2, b);
}

void TFileInfoPane::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmFileFocused) {
        const TSearchRec* rec = FileEntryOf(event);
        HasEntry = rec != nullptr;
        // An empty list broadcasts a null record; the entry is reset then and the second row goes
        // blank.
        FileRec = rec != nullptr ? *rec : TSearchRec{};
        DrawView();
    }
}

}  // namespace tv
