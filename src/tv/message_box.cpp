/*
 * Builds message boxes: it sizes a box to its wrapped text, fills a dialog with the text and a
 * centred row of buttons, and runs it modally on the desktop. MessageBox goes through
 * MessageBoxBounds and MessageBoxRect to RunBox, while CriticalErrorBox calls RunBox with its own
 * Retry and Cancel buttons. The options word carries the box kind in its low two bits, plus flags
 * for the buttons and left alignment. Measuring and display must use the same text from BoxText or
 * CentreLines, or the height would not match the lines shown.
 */
#include "tv/message_box.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "dos/dos_error.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/static_text.h"

namespace tv {

namespace {

struct TBoxButton {
    uint16_t Flag;
    const char* Title;
    uint16_t Command;
};

// Table order is the order of the buttons from left to right, and the first one present becomes
// the default.
constexpr std::array<TBoxButton, 4> BoxButtons = {{
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
}};

// Indexed by the box kind; the two-bit mask gives 0 to 3, so the table needs exactly four entries.
constexpr std::array<const char*, 4> BoxTitles = {"Warning", "Error", "Information", "Confirm"};
constexpr uint16_t BoxKindMask = 0x0003;

// Button size and the gap between two buttons.
constexpr int ButtonWidth = 10;
constexpr int ButtonHeight = 2;
constexpr int ButtonGap = 2;
// The text's margins inside the box: left, top, right, bottom (the buttons' rows and the
// frame below the text).
constexpr int TextLeft = 3;
constexpr int TextTop = 2;
constexpr int TextRight = 2;
constexpr int TextBottom = 3;
// A wider box is tried in steps of this many columns when the desktop is too short.
constexpr int WidthStep = 10;

constexpr const char* RetryTitle = "~R~etry";
constexpr const char* CancelTitle = "Cancel";

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// Puts Ctrl+C at the start of every line that has none, so that each is centred.
std::string CentreLines(std::string_view text) {
    // For "One\nTwo" the mark goes before "One" and before "Two". An empty line gets one as well,
    // but nothing is added after a final break.
    std::string out;
    out.reserve(text.size() + 8);
    bool lineStart = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (lineStart && c != StaticTextCentre) out += StaticTextCentre;
        out += c;
        // CR LF is one break: the line starts after the LF.
        lineStart = IsBreak(c) && !(c == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
    }
    return out;
}

std::string BoxText(std::string_view msg, uint16_t options) {
    return (options & mfLeftAlign) != 0 ? std::string(msg) : CentreLines(msg);
}

// Counts the lines by wrapping the text as the box will show it: a box 40 columns wide leaves 35
// for text. The line limit is set high so that the true count comes back.
int TextLines(const std::string& text, int boxWidth) {
    constexpr int unlimited = 1 << 14;
    return static_cast<int>(WrapStaticText(text, boxWidth - TextLeft - TextRight, unlimited).size());
}

int ButtonCount(uint16_t options) {
    int count = 0;
    for (const TBoxButton& b : BoxButtons)
        if ((options & b.Flag) != 0) ++count;
    return count;
}

// Width of a row of buttons with the gaps between them.
int ButtonsWidth(int count) { return count > 0 ? count * ButtonWidth + (count - 1) * ButtonGap : 0; }

// Without a desktop the size falls back to the classic screen less two rows, so bounds can still
// be computed.
TPoint DeskTopSize() {
    if (DeskTop != nullptr) return DeskTop->Size;
    return TPoint(ClassicScreenWidth, ClassicScreenHeight - 2);
}

struct TButtonChoice {
    const char* Title;
    uint16_t Command;
};

// Builds the box and runs it on the desktop.
uint16_t RunBox(const TRect& r, std::string_view title, const std::string& text,
                const std::vector<TButtonChoice>& buttons) {
    // With no desktop nothing is shown and the caller gets the same answer as for Cancel.
    if (DeskTop == nullptr) return cmCancel;
    auto dialog = std::make_unique<TDialog>(r, title);
    const TPoint size = dialog->Size;
    dialog->Insert(
        std::make_unique<TStaticText>(TRect(TextLeft, TextTop, size.X - TextRight, size.Y - TextBottom), text));
    const int count = static_cast<int>(buttons.size());
    // Two buttons take 22 columns, so in a box 40 wide they start at columns 9 and 21.
    int x = (size.X - ButtonsWidth(count)) / 2;
    bool first = true;
    for (const TButtonChoice& choice : buttons) {
        auto* button = dialog->Insert(std::make_unique<TButton>(TRect(0, 0, ButtonWidth, ButtonHeight), choice.Title,
                                                                choice.Command, first ? bfDefault : bfNormal));
        // In a box 9 rows high the buttons fill rows 6 and 7, right below the text area and above
        // the frame in row 8.
        button->MoveTo(x, size.Y - TextBottom);
        x += ButtonWidth + ButtonGap;
        first = false;
    }
    dialog->SelectNext(false);
    return DeskTop->ExecView(dialog.get());
}

}  // namespace

// Both %s and %d insert the next argument as text, so numbers must be converted beforehand. "%d of
// %s%%" with "3" and "A" gives "3 of A%". A missing argument inserts nothing, extra ones are
// ignored, and a percent sign inside an argument is not interpreted.
std::string FormatStr(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    auto next = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        const char conversion = format[i + 1];
        if (conversion == '%') {
            out += '%';
            ++i;
        } else if (conversion == 's' || conversion == 'd') {
            if (next != args.end()) out += *next++;
            ++i;
        } else {
            // Keeps the percent sign of an unknown conversion; the character after it is copied in
            // the next round.
            out += c;
        }
    }
    return out;
}

TRect MessageBoxBounds(std::string_view msg, uint16_t options) {
    const std::string text = BoxText(msg, options);
    const TPoint desk = DeskTopSize();
    const int margin = TextTop + TextBottom;
    // Wide enough for the row of buttons with a cell of frame and one of margin each side.
    const int buttonsWidth = ButtonsWidth(ButtonCount(options)) + 4;
    int width = std::min(std::max(MessageBoxWidth, buttonsWidth), desk.X);
    int height = std::max(MessageBoxHeight, TextLines(text, width) + margin);
    // Each step widens the box by up to 10 columns and wraps the text again, until it fits or is
    // as wide as the desktop.
    while (height > desk.Y && width < desk.X) {
        width = std::min(desk.X, width + WidthStep);
        height = std::max(MessageBoxHeight, TextLines(text, width) + margin);
    }
    // Text that is still too long is cut off by the box, whose height stays at least 1.
    height = std::min(height, std::max(desk.Y, 1));
    TRect r(0, 0, width, height);
    r.Move((desk.X - width) / 2, (desk.Y - height) / 2);
    return r;
}

uint16_t MessageBoxRect(const TRect& r, std::string_view msg, uint16_t options) {
    std::vector<TButtonChoice> buttons;
    for (const TBoxButton& b : BoxButtons)
        if ((options & b.Flag) != 0) buttons.push_back({b.Title, b.Command});
    // Button flags may all be absent, which gives a box without buttons.
    return RunBox(r, BoxTitles[options & BoxKindMask], BoxText(msg, options), buttons);
}

uint16_t MessageBox(std::string_view msg, uint16_t options) {
    return MessageBoxRect(MessageBoxBounds(msg, options), msg, options);
}

uint16_t MessageBox(std::string_view format, std::initializer_list<std::string_view> args, uint16_t options) {
    return MessageBox(FormatStr(format, args), options);
}

bool CriticalErrorBox(std::string_view msg) {
    const std::vector<TButtonChoice> buttons = {{RetryTitle, cmYes}, {CancelTitle, cmCancel}};
    // Retry is reported as cmYes, so any other result, including the cmCancel returned when there
    // is no desktop, means do not retry. mfError also serves directly as the title index.
    return RunBox(MessageBoxBounds(msg, mfError), BoxTitles[mfError], CentreLines(msg), buttons) == cmYes;
}

// Codes without a text of their own share the general device message, so the result is never
// empty.
std::string PrinterErrorText(uint16_t dosError) {
    switch (dosError) {
    case dos::deNotReady: return "Printer not ready";
    case dos::deWriteFault: return "Write fault on printer";
    case dos::deGeneralFailure: return "Printer failure";
    default: return "Device access error";
    }
}

}  // namespace tv
