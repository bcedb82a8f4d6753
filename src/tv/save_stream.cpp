#include "tv/save_stream.h"

#include <algorithm>
#include <cstddef>

#include "dos/path.h"
#include "dos/search_rec.h"

namespace tv {

TSaveStream::TSaveStream(dos::Machine& aMachine, std::string_view fileName) : machine(aMachine), path(fileName) {
    std::uint32_t existingSize = 0;
    if (std::uint16_t error = CreateError(fileName, existingSize); error != dos::deSuccess) {
        Error(stInitError, error);
        return;
    }
    // A save mostly writes about what the file holds: one block from the start rather than
    // copies as it grows (within reason; a larger file grows the block as it comes).
    constexpr std::size_t MaxReserved = std::size_t{64} << 20;
    Reserve(std::min(std::size_t{existingSize} + existingSize / 8, MaxReserved));
}

std::uint16_t TSaveStream::CreateError(std::string_view fileName, std::uint32_t& existingSize) {
    existingSize = 0;
    dos::SplitPath parts = dos::FSplit(machine.FExpand(fileName));
    if (parts.Name.empty() && parts.Ext.empty()) return dos::deAccessDenied;
    dos::SearchRec found;
    std::string folder = parts.Dir;
    bool isRoot = folder.size() == 3 && folder[1] == ':';
    if (isRoot) {
        if (machine.ValidDrives().find(folder[0]) == std::string::npos) return dos::deInvalidDrive;
    } else {
        if (!folder.empty() && folder.back() == '\\') folder.pop_back();
        if (!machine.FindFirst(folder, dos::faDirectory, found) || (found.Attr & dos::faDirectory) == 0) {
            return dos::dePathNotFound;
        }
    }
    dos::SearchRec existing;
    if (machine.FindFirst(machine.FExpand(fileName), dos::faAnyFile, existing)) {
        if ((existing.Attr & (dos::faDirectory | dos::faReadOnly)) != 0) return dos::deAccessDenied;
        existingSize = existing.Size;
    }
    return dos::deSuccess;
}

std::string_view BytesOf(const TSaveStream& s) {
    const auto& bytes = s.Data();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool TSaveStream::Commit() {
    if (committed) return true;
    if (!Ok()) return false;
    const auto& bytes = Data();
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Saved at every quit, a desktop of megabytes is mostly what the file holds already:
    // reading it costs less than writing and flushing it again.
    if (machine.Holds(path, text)) {
        machine.NoteFileVersion(path);
        committed = true;
        return true;
    }
    if (!machine.SaveAtomically(path, text)) {
        Error(stWriteError, machine.DosError());
        return false;
    }
    committed = true;
    return true;
}

}  // namespace tv
