/*
 * Hands out DOS file handles for entries kept in two parallel vectors, where handle 5 is slot 0.
 * The table owns the descriptors added to it and closes them in Remove or on destruction.
 */
#include "file_table.h"

#include <unistd.h>

#include <cerrno>

namespace dos {

FileTable::~FileTable() {
    for (std::size_t i = 0; i < Entries.size(); ++i) {
        if (InUse[i] && Entries[i].Descriptor >= 0) {
            ::close(Entries[i].Descriptor);
        }
    }
}

// Takes the lowest free slot, so a closed handle's number is used again. Growing the vector can
// move the entries, so a pointer from Find must not be kept across Add.
FileHandle FileTable::Add(Entry entry) {
    std::size_t slot = 0;
    while (slot < InUse.size() && InUse[slot]) {
        ++slot;
    }
    if (slot == InUse.size()) {
        Entries.emplace_back();
        InUse.push_back(false);
    }
    Entries[slot] = std::move(entry);
    InUse[slot] = true;
    return FirstHandle + static_cast<FileHandle>(slot);
}

FileTable::Entry* FileTable::Find(FileHandle handle) {
    if (handle < FirstHandle) {
        return nullptr;
    }
    const auto slot = static_cast<std::size_t>(handle - FirstHandle);
    if (slot >= InUse.size() || !InUse[slot]) {
        return nullptr;
    }
    return &Entries[slot];
}

int FileTable::Remove(FileHandle handle) {
    Entry* entry = Find(handle);
    if (entry == nullptr) {
        return EBADF;
    }
    int error = 0;
    // The slot is freed even when close fails; the error is just reported. A printer entry with
    // descriptor -1 has nothing to close.
    if (entry->Descriptor >= 0 && ::close(entry->Descriptor) != 0) {
        error = errno;
    }
    *entry = Entry{};
    InUse[static_cast<std::size_t>(handle - FirstHandle)] = false;
    return error;
}

}  // namespace dos
