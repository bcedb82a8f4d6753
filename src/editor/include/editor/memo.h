#pragma once

// A memo: an editor used as a dialog control, with a data record of its own.

#include <cstdint>
#include <memory>

#include "editor/editor.h"

namespace editor {

// Normal and selected text: entries 26 and 27 of a dialog.
inline constexpr uint8_t cpMemo[] = {26, 27};

class TMemo : public TEditor {
public:
    using TEditor::TEditor;
    // The editor image, then the text length (16 bits) and the text bytes.
    explicit TMemo(tv::TStream& s);

    uint16_t StreamType() const override;
    void Store(tv::TStream& s) const override;
    static std::unique_ptr<tv::TStreamable> Build(tv::TStream& s);

    // The record: a 16-bit length, then BufSize bytes (the text, then zeros).
    uint16_t DataSize() override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    const tv::TPalette& GetPalette() const override;
    // Tab is left to the dialog (it moves the focus).
    void HandleEvent(tv::TEvent& event) override;
    // A memo offers no search or goto line.
    void UpdateCommands() override;
};

}  // namespace editor
