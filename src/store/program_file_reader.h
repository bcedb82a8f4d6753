#pragma once

// The opening of a program file for reading, shared by its loaders: memory checked first,
// then the file opened and its signature checked, each failure reported in the loader's
// own words.

#include <cstddef>
#include <memory>
#include <string_view>

#include "tv/buf_stream.h"

namespace store {

class TStoreHost;

struct TProgramFileReading {
    std::string_view Signature;
    std::size_t BufferSize;
    std::string_view CannotOpen;    // "Could not open ... file."
    std::string_view BadSignature;  // "Error: Invalid ... file."
};

// The stream positioned after the signature; null (after OutOfMemory or the message)
// when the file cannot be read.
std::unique_ptr<tv::TBufStream> OpenProgramFile(TStoreHost& host, std::string_view path,
                                                const TProgramFileReading& reading);

}  // namespace store
