#pragma once

// The edit window: a framed window holding one file editor, its scroll bars and its
// indicator; OpenEditor, which opens a file (or an untitled text) in a new one; and the
// clipboard window, an edit window that stays hidden until it is asked for.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "editor/file_editor.h"
#include "tv/window.h"

namespace editor {

// Stream type of TEditWindow.
constexpr uint16_t otEditWindow = 74;

// The narrowest edit or configuration window.
constexpr int MinEditWindowWidth = 23;

// Editor defaults given to each new file and configuration editor. They belong to the
// program's options; the application keeps them up to date when the options are applied.
inline bool DefAutoIndent = false;
inline bool DefCanUndo = false;

// The scroll bars and the indicator where both editor window types put them, for a
// window of the given size; the editor's bounds, the window's extent shrunk by one cell.
tv::TRect EditorHScrollBarBounds(tv::TPoint size);
tv::TRect EditorVScrollBarBounds(tv::TPoint size);
tv::TRect EditorIndicatorBounds(tv::TPoint size);
tv::TRect EditorInteriorBounds(tv::TPoint size);

class TEditWindow : public tv::TWindow {
public:
    // A tileable window around a file editor for fileName ("" for an untitled text) on
    // machine (see TFileEditor). Its scroll bars and indicator start hidden; the editor
    // shows them while it is active.
    TEditWindow(const tv::TRect& bounds, std::string_view fileName, int16_t number, dos::Machine* machine);
    // The window image, then the link to the editor.
    explicit TEditWindow(tv::TStream& s);

    uint16_t StreamType() const override;
    void Store(tv::TStream& s) const override;
    static std::unique_ptr<tv::TStreamable> Build(tv::TStream& s);

    // cmUpdateTitle redraws the frame; an Esc nobody took closes the window.
    void HandleEvent(tv::TEvent& event) override;
    void SizeLimits(tv::TPoint& min, tv::TPoint& max) override;
    // The clipboard window only hides; any other window asks its editor and goes.
    void Close() override;
    // "Clipboard", the file name, or "Untitled".
    std::string GetTitle(int maxSize) override;

    TFileEditor* Editor = nullptr;
};

// Opens fileName ("" for an untitled text) of machine in a new edit window over the whole
// desktop and selects it. Null when the window was refused (the file did not load, no
// memory).
TEditWindow* OpenEditor(dos::Machine& machine, std::string_view fileName, bool visible);

// Makes the clipboard: a hidden, untitled edit window over the desktop whose editor
// becomes Clipboard, with undo off; it is saved to files of machine. Null when it could
// not be made.
TEditWindow* OpenClipboard(dos::Machine& machine);

}  // namespace editor
