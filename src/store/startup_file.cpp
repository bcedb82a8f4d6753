/*
 * Reads, checks, writes and deletes the small file that names the options and list files in use.
 * ReadStartupFile collects the bytes and lets ParseStartupFile judge them; UpdateStartupFile
 * either saves what FormatStartupFile builds or removes the file. A file refused at reading is
 * noted as damaged, and the update at exit relies on that note to keep a copy. IsBareDosName
 * decides which names are accepted from the file.
 */
#include "store/startup_file.h"

#include <cstdint>

#include "dos/machine.h"
#include "dos/path.h"
#include "store/file_location.h"
#include "store/program_file_guard.h"
#include "store/program_files.h"
#include "store/store_host.h"

namespace store {

namespace {

// Signature, two length bytes and two names at their longest.
constexpr std::size_t MaxStartupFileSize = SignatureSize + 2 * (1 + MaxBareFileName);

// The cut keeps the length within what TakeName accepts. KCONF.CNF becomes a byte of 9 and its
// nine characters, ten bytes in all.
void AppendName(std::string& bytes, std::string_view name) {
    name = name.substr(0, MaxBareFileName);
    bytes += static_cast<char>(name.size());
    bytes += name;
}

constexpr std::size_t MaxNamePart = 8;
constexpr std::size_t MaxExtPart = 3;

// Characters a DOS file name may not hold (besides control characters and the blank).
constexpr std::string_view ForbiddenInNames = "\"*+,/:;<=>?[\\]|";

bool IsNamePart(std::string_view part, std::size_t longest) {
    if (part.size() > longest) return false;
    for (const char c : part) {
        // Compared as unsigned, since where char is signed a character above 127 would be negative
        // and pass for a control character.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F || ForbiddenInNames.find(c) != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// Takes one length-prefixed name off the front of bytes; false when it does not fit.
bool TakeName(std::string_view& bytes, std::string& name) {
    if (bytes.empty()) return false;
    // Through uint8_t, so that a byte of 200 reads as 200 and is refused below, and not as a
    // negative number turned into a huge size.
    const std::size_t length = static_cast<uint8_t>(bytes.front());
    // The extra one is the length byte itself: a length of 9 needs ten bytes left.
    if (length > MaxBareFileName || length + 1 > bytes.size()) return false;
    // A length of 0 passes the test above and is refused here, as the part before the dot may not
    // be empty.
    if (!IsBareDosName(bytes.substr(1, length))) return false;
    name.assign(bytes.substr(1, length));
    bytes.remove_prefix(length + 1);
    return true;
}

}  // namespace

bool IsBareDosName(std::string_view name) {
    const std::size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    // An empty base refuses ".." and ".CNF", and a second dot refuses A.B.C. A name ending in its
    // only dot passes, with an empty extension.
    return !base.empty() && IsNamePart(base, MaxNamePart) && ext.find('.') == std::string_view::npos &&
           IsNamePart(ext, MaxExtPart);
}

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
    // Input shorter than the signature cannot equal it, so remove_prefix runs only when enough
    // bytes are there.
    if (bytes.substr(0, SignatureSize) != StartupSignature) return std::nullopt;
    bytes.remove_prefix(SignatureSize);
    TStartupNames names;
    // The order matters: each TakeName moves bytes on to the next length byte, and after the
    // second name nothing may be left.
    if (!TakeName(bytes, names.SetupFileName) || !TakeName(bytes, names.ListFileName) || !bytes.empty()) {
        return std::nullopt;
    }
    return names;
}

std::string StartupFilePath(std::string_view programDir) {
    return std::string(programDir) + std::string(StartupFileName);
}

std::string StartupFileDir(dos::Machine& machine, std::string_view programDir) {
    // Expanding with the file name attached lets an empty programDir work as well; FSplit then
    // takes the name off again.
    std::string dir = dos::FSplit(machine.FExpand(StartupFilePath(programDir))).Dir;
    return dir;
}

bool ReadStartupFile(TStoreHost& host, std::string_view programDir, TStartupNames& names) {
    dos::Machine& machine = host.Machine();
    const std::string path = StartupFilePath(programDir);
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
    // One read may bring less than was asked for, so this goes on until the end, an error or a
    // full buffer. A valid file has at most 22 + 2 * 13 = 48 bytes and the buffer 49.
    while (filled < bytes.size() &&
           (count = machine.Read(handle, bytes.data() + filled, static_cast<uint32_t>(bytes.size() - filled))) > 0) {
        filled += static_cast<std::size_t>(count);
    }
    // Closed before count is judged, so the error return does not leave the handle open.
    machine.Close(handle);
    if (count < 0) {
        host.ErrorBox("Error opening KSTARTUP.DAT.");
        return false;
    }
    bytes.resize(filled);

    const std::optional<TStartupNames> read = ParseStartupFile(bytes);
    if (!read) {
        NoteDamaged(host, path);
        host.ErrorBox("Error: Invalid KSTARTUP.DAT.");
        return false;
    }
    // The only assignment to names, so the caller keeps its own after every failure.
    names = *read;
    return true;
}

bool UpdateStartupFile(TStoreHost& host, std::string_view programDir, const TStartupNames& names) {
    dos::Machine& machine = host.Machine();
    const std::string path = StartupFilePath(programDir);
    // Comes before both branches, because saving and erasing alike would lose the damaged content.
    KeepDamagedCopy(host, path);
    if (!names.AreDefault()) {
        if (machine.SaveAtomically(path, FormatStartupFile(names))) return true;
        host.ErrorBox("Could not create KSTARTUP.DAT.");
        return false;
    }
    // With nothing at the path there is nothing to erase, and that counts as success.
    if (!EntryExists(machine, path) || machine.Erase(path)) return true;
    host.ErrorBox("Could not delete KSTARTUP.DAT.");
    return false;
}

}  // namespace store
