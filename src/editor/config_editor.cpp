// The configuration editor: its block policy, its text record and its events.

#include "editor/config_editor.h"

#include "commands/commands.h"
#include "dos/allocation.h"
#include "editor/editor_dialog.h"
#include "editor/file_editor.h"
#include "tv/stream.h"

namespace editor {

using namespace commands;

// While a base constructor runs, virtual calls reach the base class's versions. DeferInit
// therefore postpones the set-up until FinishInit is called here, where this class's own block
// policy applies.
TConfigEditor::TConfigEditor(const tv::TRect& bounds, tv::TScrollBar* hScrollBar, tv::TScrollBar* vScrollBar,
                             TIndicator* indicator)
    : TEditor(bounds, hScrollBar, vScrollBar, indicator, 0, DeferInit{}) {
    FinishInit();
}

TConfigEditor::TConfigEditor(tv::TStream& s) : TEditor(s, DeferInit{}) { FinishLoad(); }

TConfigEditor::~TConfigEditor() { DoneBuffer(); }

uint16_t TConfigEditor::StreamType() const { return otConfigEditor; }

std::unique_ptr<tv::TStreamable> TConfigEditor::Build(tv::TStream& s) { return std::make_unique<TConfigEditor>(s); }

// The size goes to zero together with the pointer, so that no later code takes the freed block for
// a usable one.
void TConfigEditor::DoneBuffer() {
    dos::SafeFree(Buffer);
    Buffer = nullptr;
    BufSize = 0;
}

// The first block is as large as the policy asks for an empty text. SetBufSize uses the same
// policy, so its first request for that size can take this block without a reallocation.
void TConfigEditor::InitBuffer() { InitResizableBuffer(ConfigEditorBlockSize(0)); }

bool TConfigEditor::SetBufSize(uint32_t newSize) { return ResizeBuffer(ConfigEditorBlockSize(newSize)); }

void TConfigEditor::HandleEvent(tv::TEvent& event) {
    TEditor::HandleEvent(event);
    // Whatever TEditor left of the save command ends here; the text of this editor leaves through
    // StoreText.
    if (event.What == tv::evCommand && event.Message.Command == tv::cmSave) {
        ClearEvent(event);
    } else if (event.What == tv::evBroadcast) {
        ApplyOption(event.Message.Command);
    }
}

void TConfigEditor::ApplyOption(uint16_t command) {
    switch (command) {
    case cmAutoIndentOn: AutoIndent = true; break;
    case cmAutoIndentOff: AutoIndent = false; break;
    case cmUndoOn: CanUndo = true; break;
    case cmUndoOff: CanUndo = false; break;
    default: break;
    }
}

// The record is a length word, the text bytes, then selection start, selection end and cursor, and
// LoadText relies on this order. BufLen is a 16-bit value, so the cast of the length loses
// nothing.
void TConfigEditor::StoreText(tv::TStream& s) {
    const std::string text = Text();
    s.WriteWord(static_cast<uint16_t>(text.size()));
    s.Write(text.data(), text.size());
    s.WriteWord(SelStart);
    s.WriteWord(SelEnd);
    s.WriteWord(CurPtr);
    Modified = false;
}

void TConfigEditor::LoadText(tv::TStream& s) {
    const uint16_t length = s.ReadWord();
    SetBufSize(length);
    // The size is checked directly instead of the result of SetBufSize, since a block that could
    // not be resized may still be large enough.
    if (IsValid && Buffer != nullptr && BufSize >= length) {
        // The text goes to the end of the block because SetBufLen puts the cursor at 0, with the
        // gap in front of all text. With a block of 4096 and 100 bytes it starts at 3996.
        s.Read(Buffer + BufSize - length, length);
        SetBufLen(s.Ok() ? length : 0);
    } else {
        // The bytes must be passed over even when there is no room, or the three position words
        // below would be read from the middle of the text.
        s.Skip(length);
        if (BufSize < length) EditorDialog(TOutOfMemoryPrompt{});
        SetBufLen(0);
    }
    const uint16_t selStart = s.ReadWord();
    const uint16_t selEnd = s.ReadWord();
    const uint16_t cursor = s.ReadWord();
    // Stored positions are used only if they fit the text that was really loaded; after a failed
    // load that leaves just an empty selection at 0.
    if (IsValid && selEnd <= BufLen && selStart <= selEnd) {
        SetSelect(selStart, selEnd, cursor == selStart);
        TrackCursor(true);
    }
}

}  // namespace editor
