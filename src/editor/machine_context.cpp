/*
 * Finds a stream's machine by a dynamic_cast, which gives null for a missing or unrelated context.
 */
#include "editor/machine_context.h"

namespace editor {

dos::Machine* MachineOf(const tv::TStream& s) {
    auto* context = dynamic_cast<TMachineContext*>(s.Context);
    return context != nullptr ? &context->Machine() : nullptr;
}

}  // namespace editor
