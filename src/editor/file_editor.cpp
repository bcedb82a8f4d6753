// The file editor: loading, saving with backups, the close question, the option broadcasts.

#include "editor/file_editor.h"

#include <cstring>

#include "commands/commands.h"
#include "dos/allocation.h"
#include "dos/machine.h"
#include "dos/path.h"
#include "dos/search_rec.h"
#include "dos/wildcard.h"
#include "editor/editor_dialog.h"
#include "editor/machine_context.h"
#include "tv/stream.h"
#include "tv/window.h"

namespace editor {

using namespace commands;

namespace {

constexpr std::string_view BackupExtension = ".BAK";

// The backup keeps the file's name as the disk spells it (caf\x82.bat backs up as
// caf\x82.BAK, not as the upper-cased name the editor holds).
std::string BackupNameOf(dos::Machine& machine, const std::string& fileName) {
    const dos::SplitPath parts = dos::FSplit(fileName);
    std::string name = parts.Name;
    dos::SearchRec found;
    constexpr uint8_t AnyFile = dos::faReadOnly | dos::faHidden | dos::faSysFile | dos::faArchive;
    if (!dos::HasWildcards(fileName) && machine.FindFirst(fileName, AnyFile, found)) {
        name = dos::FSplit(found.Name).Name;
    }
    return parts.Dir + name + std::string(BackupExtension);
}

bool IsReadOnly(dos::Machine& machine, const std::string& fileName) {
    dos::SearchRec found;
    return machine.FindFirst(fileName, dos::faAnyFile, found) && (found.Attr & dos::faReadOnly) != 0;
}

bool IsWriteFailure(uint16_t dosError) { return dosError == dos::deDiskFull || dosError == dos::deWriteFault; }

// The DOS error of the step that just failed.
uint16_t FailureOf(dos::Machine& machine) { return machine.DosError() != 0 ? machine.DosError() : dos::deAccessDenied; }

// Writes the text over the file with the backup the options ask for: 0, or the DOS error of
// the step that failed. The backup is a copy, so that the file itself, its other names and
// its owner stay and take the new text.
uint16_t WriteText(dos::Machine& machine, const std::string& fileName, const std::string& text) {
    const std::string backupName = BackupNameOf(machine, fileName);
    const bool backup =
        (EditorFlags & efBackupFiles) != 0 && !dos::NamesEqual(backupName, fileName) && machine.FileExists(fileName);
    if (backup && IsReadOnly(machine, fileName)) {
        // A read-only file may still be renamed: it becomes the backup, the text a new file.
        machine.Erase(backupName);
        if (machine.Rename(fileName, backupName)) {
            if (machine.SaveAtomically(fileName, text)) return 0;
            const uint16_t error = FailureOf(machine);
            machine.Rename(backupName, fileName);
            return error;
        }
    } else if (backup) {
        // A backup that cannot be made is no reason not to save.
        machine.CopyFile(fileName, backupName);
    }
    return machine.SaveAtomically(fileName, text) ? 0 : FailureOf(machine);
}

}  // namespace

std::string ExpandFileName(const dos::Machine* machine, std::string_view name) {
    if (name.empty()) return {};
    std::string full = machine != nullptr ? machine->FExpand(name) : dos::FExpand(name, dos::PathContext{});
    if (full.size() > MaxEditorFileName) full.resize(MaxEditorFileName);
    return full;
}

TFileEditor::TFileEditor(const tv::TRect& bounds, tv::TScrollBar* hScrollBar, tv::TScrollBar* vScrollBar,
                         TIndicator* indicator, std::string_view fileName, dos::Machine* machine)
    : TEditor(bounds, hScrollBar, vScrollBar, indicator, 0, DeferInit{}), Machine(machine) {
    FinishInit();
    if (!fileName.empty()) {
        FileName = ExpandFileName(Machine, fileName.substr(0, MaxEditorFileName));
        if (IsValid) IsValid = LoadFile();
    }
}

TFileEditor::TFileEditor(tv::TStream& s) : TEditor(s, DeferInit{}), Machine(MachineOf(s)) {
    FinishLoad();
    FileName = s.ReadStr(MaxEditorFileName);
    // An untitled editor comes back empty; it has no file to read.
    if (IsValid && !FileName.empty()) IsValid = LoadFile();
    const uint16_t selStart = s.ReadWord();
    const uint16_t selEnd = s.ReadWord();
    const uint16_t cursor = s.ReadWord();
    if (IsValid && selEnd <= BufLen && selStart <= selEnd) {
        SetSelect(selStart, selEnd, cursor == selStart);
        TrackCursor(true);
    }
}

TFileEditor::~TFileEditor() { DoneBuffer(); }

uint16_t TFileEditor::StreamType() const { return otFileEditor; }

void TFileEditor::Store(tv::TStream& s) const {
    TEditor::Store(s);
    s.WriteStr(FileName);
    s.WriteWord(SelStart);
    s.WriteWord(SelEnd);
    s.WriteWord(CurPtr);
}

std::unique_ptr<tv::TStreamable> TFileEditor::Build(tv::TStream& s) { return std::make_unique<TFileEditor>(s); }

void TFileEditor::DoneBuffer() {
    dos::SafeFree(Buffer);
    Buffer = nullptr;
    BufSize = 0;
}

void TFileEditor::InitBuffer() { InitResizableBuffer(FileEditorBlockSize(0)); }

bool TFileEditor::SetBufSize(uint32_t newSize) { return ResizeBuffer(FileEditorBlockSize(newSize)); }

void TFileEditor::UpdateCommands() {
    TEditor::UpdateCommands();
    SetCmdState(tv::cmSave, true);
    SetCmdState(tv::cmSaveAs, true);
    SetCmdState(tv::cmSaveAll, true);
}

bool TFileEditor::LoadFile() {
    dos::Machine* machine = Machine;
    const dos::FileHandle file = machine != nullptr ? machine->Open(FileName, dos::OpenMode::Read) : dos::InvalidHandle;
    if (file == dos::InvalidHandle) {
        EditorDialog(TReadErrorPrompt{FileName});
        SetBufLen(0);
        return false;
    }
    const int64_t size = machine->FileSize(file);
    if (size < 0) {
        machine->Close(file);
        EditorDialog(TReadErrorPrompt{FileName});
        SetBufLen(0);
        return false;
    }
    if (size > int64_t{MaxBufLength} || !SetBufSize(static_cast<uint32_t>(size)) || BufSize < size) {
        machine->Close(file);
        EditorDialog(TOutOfMemoryPrompt{});
        SetBufLen(0);
        return false;
    }
    const auto length = static_cast<uint32_t>(size);
    uint8_t* target = Buffer + BufSize - length;
    uint32_t done = 0;
    while (done < length) {
        const int64_t got = machine->Read(file, target + done, length - done);
        if (got <= 0) break;
        done += static_cast<uint32_t>(got);
    }
    machine->Close(file);
    // The version this text came from: a save notices another program's change since.
    machine->NoteFileVersion(FileName);
    if (done != length) {
        EditorDialog(TReadErrorPrompt{FileName});
        SetBufLen(0);
        return false;
    }
    SetBufLen(static_cast<uint16_t>(length));
    return true;
}

bool TFileEditor::Save() { return FileName.empty() ? SaveAs() : SaveFile(); }

bool TFileEditor::SaveAs() {
    std::string name = FileName;
    if (EditorDialog(TSaveAsPrompt{name, Machine}) == tv::cmCancel) return false;
    FileName = ExpandFileName(Machine, name);
    if (Owner != nullptr) tv::message(Owner, tv::evBroadcast, cmUpdateTitle, nullptr);
    const bool result = SaveFile();
    // The clipboard stays untitled whatever it was saved as.
    if (IsClipboard()) FileName.clear();
    return result;
}

bool TFileEditor::SaveFile() {
    if (Machine != nullptr && Machine->ChangedOnDisk(FileName) &&
        EditorDialog(TChangedOnDiskPrompt{FileName}) != tv::cmYes) {
        return false;
    }
    const uint16_t error = Machine != nullptr ? WriteText(*Machine, FileName, Text()) : dos::deAccessDenied;
    if (error != 0) {
        if (IsWriteFailure(error)) {
            EditorDialog(TWriteErrorPrompt{FileName});
        } else {
            EditorDialog(TCreateErrorPrompt{FileName});
        }
        return false;
    }
    Modified = false;
    Update(ufUpdate);
    return true;
}

bool TFileEditor::Valid(uint16_t command) {
    if (command == tv::cmValid) return IsValid;
    if (!Modified) return true;
    const uint16_t answer =
        FileName.empty() ? EditorDialog(TSaveUntitledPrompt{}) : EditorDialog(TSaveModifyPrompt{FileName});
    switch (answer) {
    case tv::cmYes: return Save();
    case tv::cmNo: Modified = false; return true;
    default: return false;
    }
}

void TFileEditor::HandleEvent(tv::TEvent& event) {
    TEditor::HandleEvent(event);
    if (event.What == tv::evCommand) {
        switch (event.Message.Command) {
        case tv::cmSave: Save(); break;
        case tv::cmSaveAs: SaveAs(); break;
        default: return;
        }
        ClearEvent(event);
    } else if (event.What == tv::evBroadcast) {
        switch (event.Message.Command) {
        case cmAutoIndentOn: AutoIndent = true; break;
        case cmAutoIndentOff: AutoIndent = false; break;
        case cmUndoOn: CanUndo = true; break;
        case cmUndoOff: CanUndo = false; break;
        default: return;
        }
        ClearEvent(event);
    }
}

}  // namespace editor
