#pragma once

#include <cstdint>

namespace dos {

// Error codes as DOS numbers them; every service of the machine leaves one of these (0 on
// success) for DosError().
constexpr uint16_t deSuccess = 0;
constexpr uint16_t deInvalidFunction = 1;
constexpr uint16_t deFileNotFound = 2;
constexpr uint16_t dePathNotFound = 3;
constexpr uint16_t deTooManyOpenFiles = 4;
constexpr uint16_t deAccessDenied = 5;
constexpr uint16_t deInvalidHandle = 6;
constexpr uint16_t deNotEnoughMemory = 8;
constexpr uint16_t deInvalidFormat = 11;
constexpr uint16_t deInvalidData = 13;
constexpr uint16_t deInvalidDrive = 15;
constexpr uint16_t deCurrentDirectory = 16;  // the current directory cannot be removed
constexpr uint16_t deNotSameDevice = 17;
constexpr uint16_t deNoMoreFiles = 18;
constexpr uint16_t deWriteProtected = 19;
constexpr uint16_t deNotReady = 21;  // also "printer not ready"
constexpr uint16_t deSeekError = 25;
constexpr uint16_t deWriteFault = 29;
constexpr uint16_t deReadFault = 30;
constexpr uint16_t deGeneralFailure = 31;
constexpr uint16_t deDiskFull = 39;
constexpr uint16_t deFileExists = 80;
constexpr uint16_t deCannotMake = 82;

}  // namespace dos
