#pragma once

// The view of a compare window: the merged text in a read-only editor, with the characters
// of only one text drawn in that text's colour as the run table of the merge says.

#include <cstddef>
#include <cstdint>

#include "compare/text_block.h"
#include "editor/editor.h"

namespace compare {

// Stream type of TCompareEditor; registered without builder, never stored.
constexpr uint16_t otCompareEditor = 1002;

// Normal text, selected text, first-file text, second-file text: entries 6, 7, 9, 10 of
// the compare window.
inline constexpr uint8_t cpCompareEditor[] = {6, 7, 9, 10};

class TCompareEditor : public editor::TEditor {
public:
    // An empty editor with a text block in 512-byte steps and a run buffer of runBufSize
    // bytes (none when memory is short), all zero until the merge writes its table.
    TCompareEditor(const tv::TRect& bounds, tv::TScrollBar* hScrollBar, tv::TScrollBar* vScrollBar,
                   editor::TIndicator* indicator, uint16_t runBufSize);
    ~TCompareEditor() override;

    uint16_t StreamType() const override;

    void Draw() override;
    const tv::TPalette& GetPalette() const override;
    // Keys that would type or edit never reach the text; movement, selection, search and
    // copying work as in any editor.
    void HandleEvent(tv::TEvent& event) override;
    void ConvertEvent(tv::TEvent& event) override;
    void DoneBuffer() override;
    void InitBuffer() override;
    bool SetBufSize(uint32_t newSize) override;
    void UpdateCommands() override;

    TTextBlock RunBuf;
    uint16_t RunBufSize = 0;

private:
    // Search again never replaces here, whatever the last search elsewhere was.
    void SearchAgain();
    // Colours the cells of one formatted row (columns 0 .. lastColumn) from the runs that
    // start at offset runs of the run buffer.
    void ColorRow(tv::TDrawBuffer& cells, std::size_t runs, int lastColumn, uint8_t selected, uint8_t first,
                  uint8_t second) const;
    // The offset after count more line ends from offset from, or RunBufSize when the buffer
    // holds fewer.
    std::size_t SkipLineEnds(std::size_t from, int count) const;
};

}  // namespace compare
