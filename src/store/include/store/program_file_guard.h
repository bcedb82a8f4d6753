#pragma once

// What every save of a program file (options, list, desktop, startup file) does before it
// writes over the file on disk: it asks when another program changed the file since this
// one read it, and it keeps a file that could not be read once as NAME.BAD, so that a
// damaged file is never lost to the next save.

#include <cstdint>
#include <string>
#include <string_view>

namespace dos {
class Machine;
}

namespace store {

class TStoreHost;

// How a save of a program file ended.
enum class TSaveOutcome : uint8_t {
    Saved,
    NotWritten,  // nothing to save, or memory short: nothing written, nothing said
    Failed,      // its "Could not create ..." message was shown
    Declined,    // the user kept the file another program changed
};

// "<NAME> was changed by another program. Overwrite it?"
std::string ChangedOnDiskQuestion(std::string_view path);

// True when the file did not change on disk since the program read it (or found it
// missing), when it already holds newBytes (nothing would be lost: two runs with the same
// options), or when the user agrees to overwrite it.
bool MayOverwrite(TStoreHost& host, std::string_view path, std::string_view newBytes = {});

// The same name with ".BAD" in the same directory, or with ".BA1" to ".BA9" when that is
// taken (by the copy of another damaged file, or an older one), so that none is lost.
std::string DamagedCopyPath(dos::Machine& machine, std::string_view path);
// Remembers with the host that the file at path could not be read (a wrong signature, a
// read error).
void NoteDamaged(TStoreHost& host, std::string_view path);
// Before the file at path is written over: a file the host noted damaged is copied to its
// DamagedCopyPath, once.
void KeepDamagedCopy(TStoreHost& host, std::string_view path);

}  // namespace store
