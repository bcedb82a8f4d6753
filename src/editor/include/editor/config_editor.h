#pragma once

// The editor of one boot-file text of a configuration. Its text has no file of its own: it
// travels in the list file as a text record (StoreText, LoadText).
//
// Text record: text length L (16 bits), the L text bytes, selection start, selection end
// and cursor (16 bits each), little-endian.

#include <cstdint>
#include <memory>

#include "editor/editor.h"

namespace editor {

// Stream type of TConfigEditor; its image is the plain editor image (no text).
constexpr uint16_t otConfigEditor = 1000;

class TConfigEditor : public TEditor {
public:
    TConfigEditor(const tv::TRect& bounds, tv::TScrollBar* hScrollBar, tv::TScrollBar* vScrollBar,
                  TIndicator* indicator);
    explicit TConfigEditor(tv::TStream& s);
    ~TConfigEditor() override;

    uint16_t StreamType() const override;
    static std::unique_ptr<tv::TStreamable> Build(tv::TStream& s);

    // cmSave is swallowed (the text is saved with the list); the option broadcasts set
    // AutoIndent and CanUndo and travel on.
    void HandleEvent(tv::TEvent& event) override;
    // What an option broadcast of that command does to AutoIndent and CanUndo; any other
    // command changes nothing.
    void ApplyOption(uint16_t command);
    void DoneBuffer() override;
    // A block in 512-byte steps.
    void InitBuffer() override;
    bool SetBufSize(uint32_t newSize) override;

    // Writes the text record; the text counts as saved afterwards.
    void StoreText(tv::TStream& s);
    // Reads a text record. A text too large for memory is skipped (after the memory
    // message) and leaves the text empty; a stored selection beyond the text is ignored.
    void LoadText(tv::TStream& s);
};

}  // namespace editor
