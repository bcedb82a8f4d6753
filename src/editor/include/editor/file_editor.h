#pragma once

// An editor bound to a disk file: it loads the file byte for byte, saves it (atomically,
// with an optional ".BAK" of the previous contents) and asks before a modified text is
// closed. It also answers the editor option broadcasts.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "editor/editor.h"

namespace dos {
class Machine;
}

namespace editor {

// Stream type of TFileEditor.
constexpr uint16_t otFileEditor = 72;

// The longest file name an editor keeps.
constexpr std::size_t MaxEditorFileName = 79;

// The full path of a name as machine expands it ("" stays ""); without a machine, as a
// machine in the root of drive C: would.
std::string ExpandFileName(const dos::Machine* machine, std::string_view name);

class TFileEditor : public TEditor {
public:
    // The file lives on machine, which outlives the editor; without one every load and save
    // fails with its message. A non-empty name is expanded to a full path and the file
    // loaded; a file that cannot be loaded leaves the editor invalid.
    TFileEditor(const tv::TRect& bounds, tv::TScrollBar* hScrollBar, tv::TScrollBar* vScrollBar, TIndicator* indicator,
                std::string_view fileName, dos::Machine* machine);
    // The editor image, the file name, selection start, selection end and cursor; the text
    // is read again from the file, on the machine of the stream's context (MachineOf).
    explicit TFileEditor(tv::TStream& s);
    ~TFileEditor() override;

    uint16_t StreamType() const override;
    void Store(tv::TStream& s) const override;
    static std::unique_ptr<tv::TStreamable> Build(tv::TStream& s);

    void HandleEvent(tv::TEvent& event) override;
    // cmValid: whether the file loaded. Any other command (closing, quitting): true unless
    // the text is modified and the user cancels the question or the save fails.
    bool Valid(uint16_t command) override;
    void DoneBuffer() override;
    // A block in 4096-byte steps.
    void InitBuffer() override;
    bool SetBufSize(uint32_t newSize) override;
    void UpdateCommands() override;

    bool LoadFile();
    // SaveAs for an untitled text, else SaveFile.
    bool Save();
    bool SaveAs();
    bool SaveFile();

    // Empty for an untitled text; otherwise a full path.
    std::string FileName;
    // Where FileName lives; null when there is no machine.
    dos::Machine* Machine = nullptr;
};

}  // namespace editor
