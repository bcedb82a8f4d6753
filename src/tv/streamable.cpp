#include "tv/streamable.h"

#include <map>

namespace tv {

namespace {

// The type registry: the one process-wide mutable table of the framework.
// Type numbers are fixed by the file formats, so one table serves every stream.
std::map<std::uint16_t, TStreamableBuilder>& Registry() {
    static std::map<std::uint16_t, TStreamableBuilder> registry;
    return registry;
}

}  // namespace

bool RegisterType(std::uint16_t type, TStreamableBuilder builder) {
    if (type == 0) return false;
    auto [entry, inserted] = Registry().try_emplace(type, builder);
    return inserted || entry->second == builder;
}

bool IsTypeRegistered(std::uint16_t type) { return Registry().contains(type); }

TStreamableBuilder FindBuilder(std::uint16_t type) {
    auto entry = Registry().find(type);
    return entry == Registry().end() ? nullptr : entry->second;
}

}  // namespace tv
