/*
 * Turns menu and key commands into windows on the desktop. The base class sees each event first; a
 * command it leaves over is matched in HandleEvent and runs one action, and most actions end by
 * inserting a TTextWindow. controls_ carries the dialog's data from one run to the next and
 * changes only when the dialog ends with cmOK. It points into fruits_, so the two must live
 * equally long. Opening a file also needs machine_, which may be null.
 */
#include "demo_app.h"

#include <string>

#include "demo_commands.h"
#include "demo_status_line.h"
#include "text_window.h"
#include "tv/file_dialog.h"
#include "tv/menu_bar.h"
#include "tv/message_box.h"

namespace demo {

namespace {

// Text windows open one step further right and down than the one before, then start over.
constexpr int WindowSteps = 8;
// With 8 steps the furthest is step 7, which puts a window's corners at 21,7 and 65,20.
constexpr tv::TPoint WindowStep{3, 1};
constexpr tv::TPoint WindowSize{44, 13};
// Two corners, not a corner and a size: 62 - 18 gives the same 44 columns as WindowSize, and 21 -
// 13 gives 8 rows.
constexpr tv::TRect ResultsBounds{18, 13, 62, 21};
constexpr int16_t HighestWindowNumber = 9;
constexpr uint8_t OpenFileHistory = 1;
// Enough of a file to show that the right one was opened.
constexpr uint32_t ShownFileBytes = 4096;

}  // namespace

TDemoApp::TDemoApp(term::Driver& driver, dos::Machine* machine)
    : tv::TApplication(driver), fruits_(MakeFruitList()), machine_(machine) {
    // A plain pointer: fruits_ stays the owner, and a copy of controls_ refers to the same list.
    controls_.Fruit.List = fruits_.get();
    // Nothing to act on until a window is open; a window enables them while it is selected.
    DisableCommands({tv::cmNext, tv::cmPrev, tv::cmZoom, tv::cmResize, tv::cmClose});
    // Called once the members are set. In this body virtual calls reach the overrides below, which
    // they would not do from the base class's constructor.
    InitScreen();
}

// The key's label and its code are separate arguments, so a changed key needs both changed. The
// help context given to each item is what TDemoStatusLine::Hint looks up, so a new item needs an
// entry there to show a hint.
std::unique_ptr<tv::TView> TDemoApp::InitMenuBar(tv::TRect r) {
    using tv::NewItem;
    using tv::NewLine;
    using tv::NewSubMenu;
    return std::make_unique<tv::TMenuBar>(
        r, tv::TMenu{
               NewSubMenu("~F~ile", hcFileMenu,
                          tv::TMenu{
                              NewItem("~N~ew window", "F3", tv::kbF3, cmNewWindow, hcNewWindow),
                              NewItem("~O~pen file...", "", tv::kbNoKey, cmOpenFile, hcOpenFile),
                              NewLine(),
                              NewItem("E~x~it", "Alt+X", tv::kbAltX, tv::cmQuit, tv::hcExit),
                          }),
               NewSubMenu("~W~indow", hcWindowMenu,
                          tv::TMenu{
                              NewItem("~T~ile", "", tv::kbNoKey, tv::cmTile, tv::hcTile),
                              NewItem("C~a~scade", "", tv::kbNoKey, tv::cmCascade, tv::hcCascade),
                              NewLine(),
                              NewItem("~N~ext", "F6", tv::kbF6, tv::cmNext, tv::hcNext),
                              NewItem("~Z~oom", "F5", tv::kbF5, tv::cmZoom, tv::hcZoom),
                              NewItem("~S~ize/Move", "Ctrl+F5", tv::kbCtrlF5, tv::cmResize, tv::hcResize),
                              NewItem("~C~lose", "Alt+F3", tv::kbAltF3, tv::cmClose, tv::hcClose),
                          }),
               NewSubMenu("~D~ialog", hcDialogMenu,
                          tv::TMenu{
                              NewItem("~C~ontrols...", "", tv::kbNoKey, cmControls, hcControls),
                          }),
               NewSubMenu("~H~elp", hcHelpMenu,
                          tv::TMenu{
                              NewItem("~A~bout...", "", tv::kbNoKey, cmAbout, hcAbout),
                          }),
           });
}

std::unique_ptr<tv::TView> TDemoApp::InitStatusLine(tv::TRect r) { return std::make_unique<TDemoStatusLine>(r); }

void TDemoApp::HandleEvent(tv::TEvent& event) {
    tv::TApplication::HandleEvent(event);
    // Tested after the base class has run, because an event it has used up is no longer a command.
    if (event.What != tv::evCommand) return;
    switch (event.Message.Command) {
    case cmNewWindow: NewWindow(); break;
    case cmControls: RunControlsDialog(); break;
    case cmAbout: About(); break;
    case cmOpenFile: OpenFile(); break;
    // Returns before ClearEvent, so that a command not known here stays unhandled instead of being
    // swallowed.
    default: return;
    }
    ClearEvent(event);
}

// Tries the numbers from 1 upwards and asks the desktop for a window with each. With windows 1 and
// 3 open the answer is 2, so the number of a closed window is given out again.
int16_t TDemoApp::FreeWindowNumber() const {
    for (int16_t number = 1; number <= HighestWindowNumber; ++number) {
        const bool taken = tv::DeskTop->FirstThat([number](tv::TView* p) {
            // The desktop may hold views that are not windows; for those the cast gives null and
            // they take no number.
            const auto* window = dynamic_cast<const tv::TWindow*>(p);
            return window != nullptr && window->Number == number;
        }) != nullptr;
        if (!taken) return number;
    }
    return tv::wnNoNumber;
}

void TDemoApp::NewWindow() {
    // Counts the windows made, not those still open. The first eight get steps 0 to 7, and the
    // ninth gets 8 % 8 = 0, the first place again.
    const int step = windowsMade_++ % WindowSteps;
    tv::TRect bounds(0, 0, WindowSize.X, WindowSize.Y);
    bounds.Move(step * WindowStep.X, step * WindowStep.Y);
    const int16_t number = FreeWindowNumber();
    const std::string title = number != tv::wnNoNumber ? "Window " + std::to_string(number) : "Window";
    InsertWindow(std::make_unique<TTextWindow>(bounds, title, number, SampleText(number)));
}

void TDemoApp::RunControlsDialog() {
    std::unique_ptr<tv::TDialog> dialog = MakeControlsDialog();
    // The record is laid out for exactly these controls; a dialog that disagrees with it
    // would write past it.
    if (dialog->DataSize() != ControlsRecSize) {
        tv::MessageBox("The Controls dialog does not match its data record.", tv::mfError | tv::mfOKButton);
        return;
    }
    // The dialog works on a copy, so that leaving it without OK keeps the earlier values.
    TControlsRec data = controls_;
    if (ExecuteDialog(std::move(dialog), &data) != tv::cmOK) return;
    controls_ = data;
    ShowControlsData();
}

// The window gets its own lines, made from controls_ at this moment. A later OK opens another
// window and leaves this one as it was.
void TDemoApp::ShowControlsData() {
    InsertWindow(
        std::make_unique<TTextWindow>(ResultsBounds, "Dialog data", tv::wnNoNumber, DescribeControls(controls_)));
}

void TDemoApp::OpenFile() {
    if (machine_ == nullptr) {
        tv::MessageBox("No DOS machine: files cannot be opened.", tv::mfError | tv::mfOKButton);
        return;
    }
    auto dialog =
        std::make_unique<tv::TFileDialog>("*.*", "Open file", "~N~ame", tv::fdOpenButton, OpenFileHistory, *machine_);
    tv::TFileNameRec name{};
    // Every result but cmCancel counts as a choice here, while RunControlsDialog accepts cmOK
    // alone.
    if (ExecuteDialog(std::move(dialog), &name) == tv::cmCancel) return;
    const std::string path = name.Get();
    // The path and a blank line come first, so that the window names the file even when opening it
    // fails.
    std::vector<std::string> lines{path, ""};
    const dos::FileHandle file = machine_->Open(path);
    if (file == dos::InvalidHandle) {
        lines.push_back("Could not be opened.");
    } else {
        std::string text(ShownFileBytes, '\0');
        const int64_t count = machine_->Read(file, text.data(), ShownFileBytes);
        machine_->Close(file);
        // Cuts off the unused zero bytes of the buffer. A count of zero or less leaves no text,
        // the loop below does not run, and only the path is shown.
        text.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
        std::size_t start = 0;
        // Splits at each line feed: "a\r\n\r\nb" gives "a", an empty line and "b". A line feed at
        // the very end adds no empty line, since start then equals the size.
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // DOS text ends its lines with CR LF; only the CR just before the line feed, or at the
            // end of the text, is dropped.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    InsertWindow(std::make_unique<TTextWindow>(ResultsBounds, "File", tv::wnNoNumber, std::move(lines)));
}

void TDemoApp::About() {
    tv::MessageBox("Kelva framework demo\n\nMenus, windows, dialogs and controls on a text screen.",
                   tv::mfInformation | tv::mfOKButton);
}

}  // namespace demo
