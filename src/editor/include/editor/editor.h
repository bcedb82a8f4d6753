#pragma once

// The editor module: every text area of the program is a TEditor or a descendant.
//
// A TEditor is two things in one class: a gap buffer of at most 65520 bytes with its
// editing primitives and one-level undo (testable without a screen: construct one without
// an owner and call the primitives), and a framework view that draws the text, turns keys
// and mouse into edits and keeps its scroll bars and indicator in step. The module knows
// the framework (tv) and the fail-safe allocation (dos); it knows nothing of the program.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "editor/modified_flag.h"
#include "tv/view.h"

namespace tv {
class TScrollBar;
class TStream;
}  // namespace tv

namespace editor {

class TIndicator;
class TEditor;

// The largest text an editor holds (with the bytes kept for undo).
constexpr uint32_t MaxBufLength = 0xFFF0;
// Widest scrollable line (Limit.X).
constexpr int MaxLineLength = 256;

// Update flags: what DoUpdate has to redraw.
constexpr uint8_t ufUpdate = 0x01;  // cursor, indicator and scroll bars
constexpr uint8_t ufLine = 0x02;    // and the cursor's line
constexpr uint8_t ufView = 0x04;    // the whole view

// Select modes of SetCurPtr.
constexpr uint8_t smExtend = 0x01;  // extend the selection from its anchor
constexpr uint8_t smDouble = 0x02;  // select whole lines

// Editor dialog codes: what an EditorDialog prompt asks for (editor_dialog.h).
constexpr int edOutOfMemory = 0;
constexpr int edReadError = 1;
constexpr int edWriteError = 2;
constexpr int edCreateError = 3;
constexpr int edSaveModify = 4;
constexpr int edSaveUntitled = 5;
constexpr int edSaveAs = 6;
constexpr int edFind = 7;
constexpr int edSearchFailed = 8;
constexpr int edReplace = 9;
constexpr int edReplacePrompt = 10;
constexpr int edGotoLine = 11;
// The file changed on disk since the editor read or saved it: overwrite it (cmYes)?
constexpr int edChangedOnDisk = 12;

// EditorFlags bits.
constexpr uint16_t efCaseSensitive = 0x0001;
constexpr uint16_t efWholeWordsOnly = 0x0002;
constexpr uint16_t efPromptOnReplace = 0x0004;
constexpr uint16_t efReplaceAll = 0x0008;
constexpr uint16_t efDoReplace = 0x0010;
constexpr uint16_t efBackupFiles = 0x0100;

// Stream type numbers of the editor types.
constexpr uint16_t otEditor = 70;
constexpr uint16_t otMemo = 71;
constexpr uint16_t otIndicator = 73;

// The longest search and replacement strings.
constexpr std::size_t MaxFindStrLength = 80;

// Program-wide editor state. It is shared by every editor of the run by design: one
// clipboard, one dialog hook (editor_dialog.h), one set of search options and strings for
// all editors.
inline TEditor* Clipboard = nullptr;
inline uint16_t EditorFlags = efPromptOnReplace | efBackupFiles;
inline std::string FindStr;
inline std::string ReplaceStr;
inline uint16_t SearchOrigin = 0;
inline int LastGotoLine = 1;

// Digits, letters A-Z and a-z, and the underscore.
constexpr bool IsWordChar(uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Block sizes of the resizable editors for a requested text size: 4096-byte steps for file
// editors, 512-byte steps (always strictly above the request) for configuration editors.
constexpr uint16_t FileEditorBlockSize(uint32_t newSize) {
    if (newSize == 0) return 4096;
    if (newSize > 61440) return static_cast<uint16_t>(MaxBufLength);
    return static_cast<uint16_t>((newSize + 4095) & ~uint32_t{4095});
}
constexpr uint16_t ConfigEditorBlockSize(uint32_t newSize) {
    if (newSize == 0) return 512;
    if (newSize >= 61441) return static_cast<uint16_t>(MaxBufLength);
    return static_cast<uint16_t>((newSize + 512) & ~uint32_t{511});
}

// What Scan and IScan answer when the string does not occur.
constexpr uint16_t ScanNotFound = 0xFFFF;
// The offset of the first occurrence of str in the size bytes at block, or ScanNotFound.
// Scan compares exactly; IScan ignores the case of the letters a-z (other bytes, those
// above 127 included, compare exactly). An empty str is never found.
uint16_t Scan(const uint8_t* block, uint16_t size, std::string_view str);
uint16_t IScan(const uint8_t* block, uint16_t size, std::string_view str);

// Registers the stream types of the editor module.
void RegisterEditors();

class TEditor : public tv::TView {
public:
    // bufSize is the fixed capacity of the block. Without memory for it the editor is
    // invalid (Valid false) after an edOutOfMemory message.
    TEditor(const tv::TRect& bounds, tv::TScrollBar* hScrollBar, tv::TScrollBar* vScrollBar, TIndicator* indicator,
            uint16_t bufSize);
    // The stream image: the view, the three peers, BufSize, CanUndo. A loaded editor is
    // empty and locked until it is first exposed.
    explicit TEditor(tv::TStream& s);
    ~TEditor() override;

    uint16_t StreamType() const override;
    void Store(tv::TStream& s) const override;
    static std::unique_ptr<tv::TStreamable> Build(tv::TStream& s);

    // --- View.
    void ChangeBounds(const tv::TRect& bounds) override;
    void Draw() override;
    const tv::TPalette& GetPalette() const override;
    void HandleEvent(tv::TEvent& event) override;
    void SetState(uint16_t aState, bool enable) override;
    bool Valid(uint16_t command) override;

    // Turns a key event into an editor command through the key tables.
    virtual void ConvertEvent(tv::TEvent& event);
    // The block policy: a fixed block here; the resizable editors override all three.
    virtual void DoneBuffer();
    virtual void InitBuffer();
    virtual bool SetBufSize(uint32_t newSize);
    // Replaces the selection by the other editor's selected bytes.
    virtual bool InsertFrom(TEditor* source);
    virtual void UpdateCommands();
    void SetCmdState(uint16_t command, bool enable);

    void Lock();
    void Unlock();
    void Update(uint8_t flags);
    void DoUpdate();
    void ScrollTo(int x, int y);
    void TrackCursor(bool center);
    bool CursorVisible() const;
    // The text position under a mouse point (screen coordinates).
    uint16_t GetMousePtr(tv::TPoint mouse);
    bool ClipCopy();
    void ClipCut();
    void ClipPaste();
    bool IsClipboard() const { return Clipboard == this; }
    void ToggleInsMode();

    // --- Text buffer.
    uint8_t BufChar(uint16_t p) const;
    uint16_t BufPtr(uint16_t p) const;
    uint16_t LineStart(uint16_t p) const;
    uint16_t LineEnd(uint16_t p) const;
    uint16_t NextChar(uint16_t p) const;
    uint16_t PrevChar(uint16_t p) const;
    uint16_t NextLine(uint16_t p) const;
    uint16_t PrevLine(uint16_t p) const;
    uint16_t NextWord(uint16_t p) const;
    uint16_t PrevWord(uint16_t p) const;
    int CharPos(uint16_t p, uint16_t target) const;
    uint16_t CharPtr(uint16_t p, int target) const;
    uint16_t LineMove(uint16_t p, int count) const;
    static int CountLines(const uint8_t* block, uint32_t count);

    void SetBufLen(uint16_t length);
    void SetSelect(uint16_t newStart, uint16_t newEnd, bool curStart);
    void SetCurPtr(uint16_t p, uint8_t selectMode);
    // The one primitive that changes text: replaces the selection by length bytes of source
    // from offset. source may be this editor's own Buffer (Undo does that).
    bool InsertBuffer(const uint8_t* source, uint32_t offset, uint32_t length, bool allowUndo, bool selectText);
    bool InsertText(const void* text, uint32_t length, bool selectText);
    void DeleteSelect();
    void DeleteRange(uint16_t startPtr, uint16_t endPtr, bool delSelect);
    void NewLine();
    void Undo();
    bool HasSelection() const { return SelStart != SelEnd; }
    void HideSelect();
    void StartSelect();

    // --- Search, replace and goto line, with the program-wide FindStr, ReplaceStr,
    // EditorFlags, SearchOrigin and LastGotoLine.
    // The Find and Replace dialogs (edFind, edReplace), then the search from the cursor
    // or from the start of the text.
    void Find();
    void Replace();
    // Searches (and replaces, with efDoReplace) from startPos as EditorFlags ask. A run
    // stops after the first replacement that does not fit.
    void DoSearchReplace(uint16_t startPos);
    // Selects the first occurrence of str at or after startPos, the cursor at its end.
    // False, with nothing changed, when there is none; the search does not wrap around.
    bool Search(std::string_view str, uint16_t opts, uint16_t startPos);
    // The Goto Line dialog (edGotoLine), then the jump to that line.
    void GotoLine();
    // Replace all without prompting, right after a replacement at the cursor: every later
    // occurrence that fits, in one pass over the text, leaving the editor as replacing them
    // one by one would (text, cursor, scroll position and undo).
    void ReplaceFollowing();

    // The whole text in order (for savers, comparisons and tests).
    std::string Text() const;

    // View peers (may be absent).
    tv::TScrollBar* HScrollBar = nullptr;
    tv::TScrollBar* VScrollBar = nullptr;
    TIndicator* Indicator = nullptr;

    uint8_t* Buffer = nullptr;
    uint16_t BufSize = 0;
    uint16_t BufLen = 0;
    uint16_t GapLen = 0;
    uint16_t SelStart = 0;
    uint16_t SelEnd = 0;
    uint16_t CurPtr = 0;
    tv::TPoint CurPos;
    tv::TPoint Delta;
    tv::TPoint Limit;
    // Line numbers are int like the points: a text of 65520 lone CRs has more lines than a
    // 16-bit number holds.
    int DrawLine = 0;
    uint16_t DrawPtr = 0;
    uint16_t DelCount = 0;
    uint16_t InsCount = 0;
    bool IsValid = false;
    bool CanUndo = true;
    TModifiedFlag Modified;
    bool Selecting = false;
    bool Overwrite = false;
    bool AutoIndent = false;
    uint8_t LockCount = 0;
    uint8_t UpdateFlags = 0;
    int16_t KeyState = 0;

protected:
    // Descendants with their own block policy construct with DeferInit and call FinishInit
    // at the end of their constructor (FinishLoad for the stream constructor), so that
    // their InitBuffer is the one that runs. A descendant that overrides DoneBuffer calls
    // it in its own destructor and leaves Buffer null.
    struct DeferInit {};
    TEditor(const tv::TRect& bounds, tv::TScrollBar* hScrollBar, tv::TScrollBar* vScrollBar, TIndicator* indicator,
            uint16_t bufSize, DeferInit);
    TEditor(tv::TStream& s, DeferInit);
    void FinishInit();
    void FinishLoad();

    // Helpers for the resizable block policies: the first block of firstSize bytes with
    // BufSize 0, and the move of the text after the gap (and the undo bytes below it) to
    // the end of a block of target bytes. A target below the text and its undo bytes keeps
    // the block as it is (a loader that asks for less than the old text still gets room).
    void InitResizableBuffer(uint16_t firstSize);
    bool ResizeBuffer(uint16_t target);
    // One row of text from linePtr in the editor's own layout: tabs to the next multiple of 8,
    // selected bytes in the selected colour, the rest of the row in the colour of the line break.
    void FormatLine(tv::TDrawBuffer& cells, uint16_t linePtr, int width, uint16_t normal, uint16_t selected) const;
    // Writes the view's columns of a formatted row, from Delta.X on, never outside the draw
    // buffer: a view wider than the buffer (a damaged desktop file can make one) shows what
    // the buffer holds.
    void WriteFormattedRow(int row, const tv::TDrawBuffer& cells);

private:
    void InitView();
    void SetUpBuffer();
    void DrawLines(int y, int count, uint16_t linePtr);
    bool HandleKeyCommand(uint16_t command);
    void HandleMouse(tv::TEvent& event, uint8_t selectMode);
    void MoveGap(uint16_t p);
    int CountLinesAt(uint16_t physical, uint32_t count) const;

    // The size of the block InitResizableBuffer made, until the first ResizeBuffer claims
    // it: a first text that fits it (most texts of a list being read) is not reallocated.
    uint16_t UnclaimedBlockSize = 0;
};

}  // namespace editor
