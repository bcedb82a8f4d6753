#pragma once

#include <cstdint>

#include "file_table.h"

namespace dos {

// Puts the bytes of a changed image file back into its image; the file's position is kept.
// 0 or the DOS error.
uint16_t WriteBackToImage(FileTable::Entry& entry);

}  // namespace dos
