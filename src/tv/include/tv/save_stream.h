#pragma once

// A stream for saving a file atomically: everything written is collected in
// memory, and Commit replaces the file in one step (a temporary file in the
// same folder, flushed, then renamed over the old one). A save that fails or is
// never committed leaves the previous file as it was, and a file that already
// holds the bytes is not written again.
//
// The constructor already checks that the file could be created (its folder
// exists, it is neither a folder nor read-only); when not, the stream is in
// stInitError and a writer can give up before writing anything.

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/machine.h"
#include "tv/memory_stream.h"

namespace tv {

class TSaveStream;
// The bytes collected so far.
std::string_view BytesOf(const TSaveStream& s);

class TSaveStream : public TMemoryStream {
public:
    TSaveStream(dos::Machine& machine, std::string_view fileName);

    // Writes the collected bytes over the file. False, with stWriteError
    // (ErrorInfo: the DOS error code), when the stream is in error or the file
    // cannot be written; true when it was committed (again: nothing more happens).
    bool Commit();
    bool Committed() const { return committed; }

private:
    // 0, or the DOS error that creating the file would meet; the size of the file
    // there is now goes to existingSize (0 when none).
    std::uint16_t CreateError(std::string_view fileName, std::uint32_t& existingSize);

    dos::Machine& machine;
    std::string path;
    bool committed = false;
};

}  // namespace tv
