#include "store/save_failure.h"

#include "dos/machine.h"

namespace store {

std::string SaveFailureText(std::string_view message, const dos::Machine& machine, std::string_view path) {
    std::string text(message);
    const std::string reason = machine.HostReason();
    if (reason.empty()) return text;
    text += '\n';
    text += machine.FExpand(path);
    text += ": ";
    text += reason;
    return text;
}

}  // namespace store
