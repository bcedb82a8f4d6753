/*
 * Builds the text of a save error: the caller's message alone, or with a second line giving the
 * full path and the host's reason when one is known.
 */
#include "store/save_failure.h"

#include "dos/machine.h"
#include "tv/stream.h"

namespace store {

std::string SaveFailureText(std::string_view message, const dos::Machine& machine, std::string_view path,
                            const tv::TStream& s) {
    std::string text(message);
    // A stream that failed to open carries its own error code.
    const std::string reason =
        s.Status == tv::stInitError ? dos::HostReasonOf(static_cast<uint16_t>(s.ErrorInfo)) : machine.HostReason();
    if (reason.empty()) return text;
    text += '\n';
    text += machine.FExpand(path);
    text += ": ";
    text += reason;
    return text;
}

}  // namespace store
