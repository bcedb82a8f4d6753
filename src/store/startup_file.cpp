/*
 * Remembers the names of the setup and list files in a small file in the program directory. It
 * holds a signature and two names, each after a length byte. Default names need no file, so
 * UpdateStartupFile erases it for them. When the file is missing or bad, ReadStartupFile leaves
 * the caller's names alone.
 */
#include "store/startup_file.h"

#include <cstdint>

#include "dos/machine.h"
#include "store/file_location.h"
#include "store/program_files.h"
#include "store/store_host.h"

namespace store {

namespace {

// Signature, two length bytes and two names at their longest.
constexpr std::size_t MaxStartupFileSize = SignatureSize + 2 * (1 + MaxBareFileName);

void AppendName(std::string& bytes, std::string_view name) {
    // The name is cut before its length is written, so that the byte and the text agree and
    // TakeName accepts both.
    name = name.substr(0, MaxBareFileName);
    // "A.B" becomes the byte 3 followed by its three characters.
    bytes += static_cast<char>(name.size());
    bytes += name;
}

// Takes one length-prefixed name off the front of bytes; false when it does not fit.
bool TakeName(std::string_view& bytes, std::string& name) {
    if (bytes.empty()) return false;
    // Read as unsigned, because a plain char above 127 could turn negative and then into a huge
    // size.
    const std::size_t length = static_cast<uint8_t>(bytes.front());
    // The extra one is the length byte itself: a name of 5 needs 6 bytes. Nothing is taken from
    // the input when this fails.
    if (length > MaxBareFileName || length + 1 > bytes.size()) return false;
    name.assign(bytes.substr(1, length));
    bytes.remove_prefix(length + 1);
    return true;
}

}  // namespace

bool TStartupNames::AreDefault() const {
    return SetupFileName == DefaultSetupFileName && ListFileName == DefaultListFileName;
}

std::string FormatStartupFile(const TStartupNames& names) {
    std::string bytes(StartupSignature);
    AppendName(bytes, names.SetupFileName);
    AppendName(bytes, names.ListFileName);
    return bytes;
}

std::optional<TStartupNames> ParseStartupFile(std::string_view bytes) {
    // On input that is too short substr gives a shorter piece, which fails the comparison, so the
    // prefix is removed only when it is there.
    if (bytes.substr(0, SignatureSize) != StartupSignature) return std::nullopt;
    bytes.remove_prefix(SignatureSize);
    TStartupNames names;
    // The names are taken in the order they were written, and bytes left over make the file
    // invalid.
    if (!TakeName(bytes, names.SetupFileName) || !TakeName(bytes, names.ListFileName) || !bytes.empty()) {
        return std::nullopt;
    }
    return names;
}

std::string StartupFilePath(std::string_view programDir) {
    // Nothing is put between the parts, so programDir must end in a separator or be empty.
    return std::string(programDir) + std::string(StartupFileName);
}

bool ReadStartupFile(TStoreHost& host, std::string_view programDir, TStartupNames& names) {
    dos::Machine& machine = host.Machine();
    const std::string path = StartupFilePath(programDir);
    // A missing file is the normal case with default names, so it gives false without a message.
    if (!machine.FileExists(path)) return false;

    const dos::FileHandle handle = machine.Open(path, dos::OpenMode::Read);
    if (handle == dos::InvalidHandle) {
        host.ErrorBox("Error opening KSTARTUP.DAT.");
        return false;
    }
    // One byte more than the longest file, so that a longer one shows as such.
    std::string bytes(MaxStartupFileSize + 1, '\0');
    std::size_t filled = 0;
    int64_t count = 0;
    // A read may deliver less than was asked for, so it is repeated until the buffer is full, the
    // file ends with 0, or an error gives a negative count.
    while (filled < bytes.size() &&
           (count = machine.Read(handle, bytes.data() + filled, static_cast<uint32_t>(bytes.size() - filled))) > 0) {
        filled += static_cast<std::size_t>(count);
    }
    machine.Close(handle);
    if (count < 0) {
        host.ErrorBox("Error opening KSTARTUP.DAT.");
        return false;
    }
    bytes.resize(filled);

    const std::optional<TStartupNames> read = ParseStartupFile(bytes);
    if (!read) {
        host.ErrorBox("Error: Invalid KSTARTUP.DAT.");
        return false;
    }
    // The caller's names are replaced only here, after both were read and checked.
    names = *read;
    return true;
}

bool UpdateStartupFile(TStoreHost& host, std::string_view programDir, const TStartupNames& names) {
    dos::Machine& machine = host.Machine();
    const std::string path = StartupFilePath(programDir);
    if (!names.AreDefault()) return machine.SaveAtomically(path, FormatStartupFile(names));
    // With default names and no file there is nothing to do, which counts as success.
    if (!machine.FileExists(path)) return true;
    return machine.Erase(path);
}

}  // namespace store
