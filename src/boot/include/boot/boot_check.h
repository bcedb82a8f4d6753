#pragma once

// The check before Boot or Swap: every driver and program the two boot texts name must be
// on the machine, since a missing one is the usual way a boot ends in a hang.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace boot {

struct TBootFinding {
    std::string_view FileName;  // "AUTOEXEC.BAT" or "CONFIG.SYS"
    std::size_t Line = 0;       // 1 for the first line
    std::string Path;           // full DOS path as looked for
};

// Whether a full DOS path names an existing file (the machine's case-insensitive lookup).
using TFileProbe = std::function<bool(const std::string& dosPath)>;

// The missing files, AUTOEXEC.BAT's first, each file's in line order. Paths without a drive
// are taken from bootDrive's root, where DOS starts. CONFIG.SYS: DEVICE, DEVICEHIGH,
// INSTALL, INSTALLHIGH and SHELL lines, also inside [block] sections. AUTOEXEC.BAT: lines
// whose command is a path (a drive or a backslash), also after LH, LOADHIGH and CALL; a
// command without an extension is looked for as .COM, .EXE and .BAT, as DOS runs it.
std::vector<TBootFinding> FindMissingFiles(std::string_view autoexecText, std::string_view configText, char bootDrive,
                                           const TFileProbe& exists);

// One finding as the warning lists it: "CONFIG.SYS line 3: C:\DOS\EMM386.EXE".
std::string FindingText(const TBootFinding& finding);

// The warning before the first question: at most eight findings, then "and N more", and
// the question "Boot anyway?" or "Swap anyway?".
std::string FindingsWarning(const std::vector<TBootFinding>& findings, bool swapOnly);

}  // namespace boot
