#pragma once

// Names, signatures and status-line contexts of the program's own files.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace store {

// Default bare names of the files (no directory: FileDir finds that each time).
constexpr std::string_view StartupFileName = "KSTARTUP.DAT";
constexpr std::string_view DefaultSetupFileName = "KSETUP.STP";
constexpr std::string_view DefaultListFileName = "KCONF.CNF";
constexpr std::string_view DefaultDesktopFileName = "KCONF.DSK";

// Extensions FileDir chooses the directory by.
constexpr std::string_view SetupFileExt = ".STP";
constexpr std::string_view ListFileExt = ".CNF";
constexpr std::string_view DesktopFileExt = ".DSK";

// A bare file name the program remembers: eight characters, a dot and an extension.
constexpr std::size_t MaxBareFileName = 12;

// The desktop file that goes with a list file: its name part and ".DSK".
std::string DesktopNameFor(std::string_view listFileName);
// A full path as the file routines take it.
constexpr std::size_t MaxPathLength = 79;

// Each file begins with its signature: 21 characters and the end-of-file mark.
constexpr std::size_t SignatureSize = 22;
constexpr std::string_view StartupSignature{"KELVASYS Startup File\x1A", SignatureSize};
constexpr std::string_view SetupSignature{"KELVASYS Options File\x1A", SignatureSize};
constexpr std::string_view ListSignature{"KELVASYS ConList File\x1A", SignatureSize};
constexpr std::string_view DesktopSignature{"KELVASYS Desktop File\x1A", SignatureSize};

// Stream buffer sizes.
constexpr std::size_t SetupStreamBufSize = 1024;
constexpr std::size_t ListStreamBufSize = 2048;

}  // namespace store
