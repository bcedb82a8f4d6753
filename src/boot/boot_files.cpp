#include "boot/boot_files.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "boot/editor_text.h"
#include "dos/machine.h"
#include "dos/path.h"
#include "dos/search_rec.h"
#include "editor/editor_dialog.h"
#include "store/backup_file.h"
#include "store/store_host.h"
#include "tv/commands.h"
#include "tv/message_box.h"

namespace boot {

namespace {

// Temporary names beside a file: its name with the extensions .$00 to .$99.
constexpr int TemporaryNames = 100;

std::string BackupFailedText(std::string_view path) {
    return "Cannot make the backup file " + store::BackupPath(path) + ". Overwrite " + std::string(path) + " anyway?";
}

std::string TemporaryName(std::string_view path, int number) {
    const dos::SplitPath parts = dos::FSplit(path);
    char extension[8];
    std::snprintf(extension, sizeof extension, ".$%02d", number);
    return parts.Dir + parts.Name + extension;
}

// True when every byte went out.
bool WriteAll(dos::Machine& machine, dos::FileHandle handle, std::span<const uint8_t> bytes) {
    // An empty half counts as written without a call to Write, so an empty text leaves a created
    // file of zero bytes.
    if (bytes.empty()) return true;
    return machine.Write(handle, bytes.data(), static_cast<uint32_t>(bytes.size())) ==
           static_cast<int64_t>(bytes.size());
}

// The steps of one replacement, so that a failure can take back every one of them.
class TReplacement {
public:
    explicit TReplacement(dos::Machine& machine) : machine_(machine) {}
    TReplacement(const TReplacement&) = delete;
    TReplacement& operator=(const TReplacement&) = delete;
    ~TReplacement() {
        if (!committed_) RollBack();
    }

    std::size_t Steps() const { return moves_.size(); }

    // A new file beside path holding the text; "" when it could not be made or written.
    std::string WriteTemporary(std::string_view path, const TGapText& text) {
        dos::FileHandle handle = dos::InvalidHandle;
        std::string name;
        for (int number = 0; number < TemporaryNames && handle == dos::InvalidHandle; ++number) {
            name = TemporaryName(path, number);
            handle = machine_.CreateNew(name);
            if (handle == dos::InvalidHandle && machine_.DosError() != dos::deFileExists) break;
        }
        if (handle == dos::InvalidHandle) {
            editor::EditorDialog(editor::TCreateErrorPrompt{path});
            return {};
        }
        temporaries_.push_back(name);
        // Committed before the close: a restart follows, and the next start reads these files.
        bool written = WriteAll(machine_, handle, text.BeforeGap) && WriteAll(machine_, handle, text.AfterGap) &&
                       machine_.Flush(handle);
        written = machine_.Close(handle) && written;
        if (!written) {
            editor::EditorDialog(editor::TWriteErrorPrompt{path});
            return {};
        }
        return name;
    }

    bool Move(const std::string& from, const std::string& to) {
        if (!machine_.Rename(from, to)) return false;
        moves_.push_back({from, to});
        return true;
    }

    // Moves the file to a free temporary name beside it, deleted once everything went well.
    bool MoveAside(const std::string& path) {
        for (int number = 0; number < TemporaryNames; ++number) {
            const std::string aside = TemporaryName(path, number);
            if (Exists(aside)) continue;
            if (!Move(path, aside)) return false;
            asides_.push_back(aside);
            return true;
        }
        return false;
    }

    // Takes back the moves after the first `steps`, newest first.
    void Undo(std::size_t steps) {
        while (moves_.size() > steps) {
            const TMove& last = moves_.back();
            machine_.Rename(last.To, last.From);
            std::erase(asides_, last.To);
            moves_.pop_back();
        }
    }

    // Every move taken back, then the temporary files (back under their own names) deleted.
    void RollBack() {
        Undo(0);
        for (const std::string& name : temporaries_) {
            if (machine_.FileExists(name)) machine_.Erase(name);
        }
        temporaries_.clear();
    }

    void Commit() {
        committed_ = true;
        // What is left over here is the old text under a temporary name: no loss, no message.
        for (const std::string& aside : asides_) machine_.Erase(aside);
    }

    bool Exists(const std::string& path) {
        dos::SearchRec entry;
        return machine_.FindFirst(path, dos::faAnyFile, entry);
    }

private:
    struct TMove {
        std::string From;
        std::string To;
    };

    dos::Machine& machine_;
    std::vector<TMove> moves_;
    std::vector<std::string> temporaries_;
    std::vector<std::string> asides_;
    bool committed_ = false;
};

// An existing boot file is written over only when it is an ordinary file that may be
// written; the host spelling of its name is kept.
bool FindTarget(dos::Machine& machine, const std::string& path, std::string& target) {
    target = path;
    dos::SearchRec entry;
    if (!machine.FindFirst(path, dos::faAnyFile, entry)) return true;
    constexpr uint8_t NotWritable = dos::faDirectory | dos::faSysFile | dos::faReadOnly;
    if ((entry.Attr & NotWritable) != 0) return false;
    target = dos::FSplit(path).Dir + entry.Name;
    return true;
}

// The old boot file becomes its .BAK; an older .BAK is moved aside first.
bool MoveToBackup(TReplacement& steps, dos::Machine& machine, const std::string& path) {
    const std::string backup = store::BackupPath(path);
    if (machine.FileExists(backup) && !steps.MoveAside(backup)) return false;
    return steps.Move(path, backup);
}

struct TPrepared {
    std::string Target;
    std::string Temporary;
    bool BackedUp = false;
};

// Each text in a temporary file of its own; false (after the message) when one could not be.
bool WriteTemporaries(TReplacement& steps, dos::Machine& machine, std::span<const TBootFile> files,
                      std::vector<TPrepared>& prepared) {
    for (const TBootFile& file : files) {
        TPrepared each;
        if (!FindTarget(machine, file.Path, each.Target)) {
            editor::EditorDialog(editor::TCreateErrorPrompt{file.Path});
            return false;
        }
        each.Temporary = steps.WriteTemporary(file.Path, GapText(file.Editor));
        if (each.Temporary.empty()) return false;
        prepared.push_back(std::move(each));
    }
    return true;
}

// False when a backup failed and the user chose not to overwrite the file without one.
bool MakeBackups(TReplacement& steps, store::TStoreHost& host, std::span<const TBootFile> files,
                 std::vector<TPrepared>& prepared) {
    dos::Machine& machine = host.Machine();
    for (std::size_t index = 0; index < files.size(); ++index) {
        TPrepared& each = prepared[index];
        if (!machine.FileExists(each.Target)) continue;
        const std::size_t before = steps.Steps();
        each.BackedUp = MoveToBackup(steps, machine, each.Target);
        if (each.BackedUp) continue;
        // The backup's own steps are taken back; the file is then replaced without one.
        steps.Undo(before);
        if (host.Ask(BackupFailedText(files[index].Path), tv::mfError | tv::mfOKCancel) != tv::cmOK) return false;
    }
    return true;
}

bool MoveIntoPlace(TReplacement& steps, std::span<const TBootFile> files, const std::vector<TPrepared>& prepared) {
    for (std::size_t index = 0; index < files.size(); ++index) {
        const TPrepared& each = prepared[index];
        const bool inTheWay = !each.BackedUp && steps.Exists(each.Target);
        if ((inTheWay && !steps.MoveAside(each.Target)) || !steps.Move(each.Temporary, each.Target)) {
            editor::EditorDialog(editor::TCreateErrorPrompt{files[index].Path});
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReplaceBootFiles(store::TStoreHost& host, std::span<const TBootFile> files, bool makeBackups) {
    TReplacement steps(host.Machine());
    std::vector<TPrepared> prepared;
    if (!WriteTemporaries(steps, host.Machine(), files, prepared)) return false;
    if (makeBackups && !MakeBackups(steps, host, files, prepared)) return false;
    if (!MoveIntoPlace(steps, files, prepared)) return false;
    steps.Commit();
    return true;
}

}  // namespace boot
