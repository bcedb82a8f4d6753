// The compare view: a read-only editor that colours the differences of a merged text.

#include "compare/compare_editor.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "commands/commands.h"
#include "compare/run_table.h"
#include "dos/allocation.h"

namespace compare {

namespace {

constexpr uint8_t Tab = 9;

// A key that would put its character into the text.
bool IsTypingKey(const tv::TKeyDownEvent& key) {
    const uint8_t c = key.CharCode();
    return c == Tab || c >= 32;
}

// Keys that edit even though they type nothing.
bool IsEditingKey(const tv::TKeyDownEvent& key) {
    switch (key.KeyCode) {
    case tv::kbEnter:
    case tv::kbDel:
    case tv::kbIns:
    case tv::kbBack: return true;
    default: return false;
    }
}

// Editor commands that change the text (or how typing would change it).
bool IsEditingCommand(uint16_t command) {
    switch (command) {
    case commands::cmCut:
    case commands::cmPaste:
    case commands::cmUndo:
    case commands::cmClear:
    case commands::cmReplace:
    case commands::cmNewLine:
    case commands::cmBackSpace:
    case commands::cmDelChar:
    case commands::cmDelWord:
    case commands::cmDelStart:
    case commands::cmDelEnd:
    case commands::cmDelLine:
    case commands::cmInsMode: return true;
    default: return false;
    }
}

}  // namespace

TCompareEditor::TCompareEditor(const tv::TRect& bounds, tv::TScrollBar* hScrollBar, tv::TScrollBar* vScrollBar,
                               editor::TIndicator* indicator, uint16_t runBufSize)
    : TEditor(bounds, hScrollBar, vScrollBar, indicator, 0, DeferInit{}), RunBufSize(runBufSize) {
    FinishInit();
    RunBuf = NewTextBlock(runBufSize);
    // Whatever the merge leaves unwritten reads as empty lines, which are not coloured.
    if (RunBuf) std::memset(RunBuf.get(), 0, runBufSize);
}

TCompareEditor::~TCompareEditor() { DoneBuffer(); }

uint16_t TCompareEditor::StreamType() const { return otCompareEditor; }

const tv::TPalette& TCompareEditor::GetPalette() const {
    static const tv::TPalette palette{std::span<const uint8_t>(cpCompareEditor)};
    return palette;
}

void TCompareEditor::DoneBuffer() {
    dos::SafeFree(Buffer);
    Buffer = nullptr;
    BufSize = 0;
}

void TCompareEditor::InitBuffer() { InitResizableBuffer(editor::ConfigEditorBlockSize(0)); }

bool TCompareEditor::SetBufSize(uint32_t newSize) { return ResizeBuffer(editor::ConfigEditorBlockSize(newSize)); }

// --- Keys and commands.

void TCompareEditor::HandleEvent(tv::TEvent& event) {
    // After Ctrl+K or Ctrl+Q the next key belongs to the prefix (Ctrl+Q F finds, Ctrl+K K
    // copies); ConvertEvent drops it if it would still type.
    if (event.What == tv::evKeyDown && KeyState == 0 && (IsTypingKey(event.KeyDown) || IsEditingKey(event.KeyDown))) {
        ClearEvent(event);
        return;
    }
    if (event.What == tv::evCommand && event.Message.Command == commands::cmSearchAgain && Buffer != nullptr &&
        CommandEnabled(commands::cmSearchAgain)) {
        SearchAgain();
        ClearEvent(event);
        return;
    }
    TEditor::HandleEvent(event);
}

void TCompareEditor::ConvertEvent(tv::TEvent& event) {
    TEditor::ConvertEvent(event);
    if (event.What == tv::evKeyDown) {
        if (IsTypingKey(event.KeyDown) || IsEditingKey(event.KeyDown)) ClearEvent(event);
    } else if (event.What == tv::evCommand) {
        const uint16_t command = event.Message.Command;
        if (IsEditingCommand(command)) {
            ClearEvent(event);
        } else if (command == commands::cmSearchAgain && Buffer != nullptr && CommandEnabled(command)) {
            SearchAgain();
            ClearEvent(event);
        }
    }
}

void TCompareEditor::SearchAgain() {
    const uint16_t flags = editor::EditorFlags;
    editor::EditorFlags = static_cast<uint16_t>(flags & ~editor::efDoReplace);
    DoSearchReplace(CurPtr);
    editor::EditorFlags = flags;
}

void TCompareEditor::UpdateCommands() {
    SetCmdState(commands::cmUndo, false);
    SetCmdState(commands::cmCut, false);
    SetCmdState(commands::cmPaste, false);
    SetCmdState(commands::cmClear, false);
    SetCmdState(commands::cmReplace, false);
    if (!IsClipboard()) SetCmdState(commands::cmCopy, HasSelection());
    SetCmdState(commands::cmFind, true);
    SetCmdState(commands::cmSearchAgain, true);
    SetCmdState(commands::cmGotoLine, true);
    SetCmdState(commands::cmPrint, true);
}

// --- Drawing.

void TCompareEditor::Draw() {
    if (Buffer == nullptr) {
        TView::Draw();
        return;
    }
    if (DrawLine != Delta.Y) {
        DrawPtr = LineMove(DrawPtr, Delta.Y - DrawLine);
        DrawLine = Delta.Y;
    }
    const uint8_t normal = MapColor(1);
    const uint8_t selected = MapColor(2);
    const bool coloured = BufLen > 0 && RunBuf != nullptr;
    const uint8_t first = coloured ? MapColor(3) : normal;
    const uint8_t second = coloured ? MapColor(4) : normal;
    // Delta.X never exceeds Limit.X - width, so the cells fit the draw buffer.
    const int width = std::min(Delta.X + Size.X, tv::MaxViewWidth);
    tv::TDrawBuffer cells;
    uint16_t linePtr = DrawPtr;
    std::size_t runs = coloured ? SkipLineEnds(0, Delta.Y) : RunBufSize;
    for (int row = 0; row < Size.Y; ++row) {
        FormatLine(cells, linePtr, width, normal, selected);
        // Lines from Limit.Y on lie below the text, whatever a cut-short table holds for them.
        if (coloured && row + Delta.Y < Limit.Y) ColorRow(cells, runs, width - 1, selected, first, second);
        WriteFormattedRow(row, cells);
        linePtr = NextLine(linePtr);
        if (coloured) runs = SkipLineEnds(runs, 1);
    }
}

std::size_t TCompareEditor::SkipLineEnds(std::size_t from, int count) const {
    const uint8_t* begin = RunBuf.get();
    const uint8_t* end = begin + RunBufSize;
    const uint8_t* p = begin + std::min<std::size_t>(from, RunBufSize);
    for (int n = 0; n < count; ++n) {
        p = std::find(p, end, rkLineEnd);
        if (p == end) return RunBufSize;
        ++p;
    }
    return static_cast<std::size_t>(p - begin);
}

void TCompareEditor::ColorRow(tv::TDrawBuffer& cells, std::size_t runs, int lastColumn, uint8_t selected, uint8_t first,
                              uint8_t second) const {
    const uint8_t* table = RunBuf.get();
    int column = 0;
    // A run takes two bytes; a kind byte at the very end of the buffer starts none.
    for (std::size_t p = runs; p + 1 < RunBufSize && column <= lastColumn; p += 2) {
        const uint8_t kind = table[p];
        const int count = table[p + 1];
        if (kind == rkLineEnd) return;
        if (kind == rkCommon) {
            column += count;
            continue;
        }
        const uint8_t color = kind == rkFirstOnly ? first : second;
        for (int k = 0; k < count && column <= lastColumn; ++k, ++column) {
            term::Cell& cell = cells[column];
            if (cell.Attr != selected) cell.Attr = color;
        }
    }
}

}  // namespace compare
