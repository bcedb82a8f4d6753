#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dos/machine.h"

namespace dos {

class ImageDrive;

// The machine's open files: a host descriptor each, or the printer with the text written to
// it since its last delivery.
class FileTable {
public:
    struct Entry {
        int Descriptor = -1;
        bool IsPrinter = false;
        std::string PrinterText;
        // A file of a disk image: Descriptor holds its bytes in memory; changed ones go
        // back into the image on Flush and Close.
        std::shared_ptr<ImageDrive> Image;
        std::vector<std::string> ImagePath;
        bool ImageChanged = false;
    };

    FileTable() = default;
    ~FileTable();
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    FileHandle Add(Entry entry);
    // Null for a handle that is not open.
    Entry* Find(FileHandle handle);
    // Closes the host descriptor; 0 or the host error.
    int Remove(FileHandle handle);

private:
    // DOS gives handles 0..4 to the standard devices; files start above them.
    static constexpr FileHandle FirstHandle = 5;
    std::vector<Entry> Entries;
    std::vector<bool> InUse;
};

}  // namespace dos
