#include "tv/streamable.h"

#include <array>
#include <bitset>
#include <memory>

namespace tv {

namespace {

// The type registry: the one process-wide mutable table of the framework.
// Type numbers are fixed by the file formats, so one table serves every stream.
// Reading looks up a builder for every object, so the table is indexed by the
// number itself: pages of 256 builders, made for the ranges in use.
class TRegistry {
public:
    bool Contains(std::uint16_t type) const { return registered[type]; }

    TStreamableBuilder Find(std::uint16_t type) const {
        const std::unique_ptr<TPage>& page = pages[type >> 8];
        return page == nullptr ? nullptr : (*page)[type & 0xFF];
    }

    void Add(std::uint16_t type, TStreamableBuilder builder) {
        registered.set(type);
        std::unique_ptr<TPage>& page = pages[type >> 8];
        if (page == nullptr) page = std::make_unique<TPage>();
        (*page)[type & 0xFF] = builder;
    }

private:
    using TPage = std::array<TStreamableBuilder, 256>;
    std::bitset<0x10000> registered;
    std::array<std::unique_ptr<TPage>, 256> pages;
};

TRegistry& Registry() {
    static TRegistry registry;
    return registry;
}

}  // namespace

bool RegisterType(std::uint16_t type, TStreamableBuilder builder) {
    if (type == 0) return false;
    TRegistry& registry = Registry();
    if (registry.Contains(type)) return registry.Find(type) == builder;
    registry.Add(type, builder);
    return true;
}

bool IsTypeRegistered(std::uint16_t type) { return Registry().Contains(type); }

TStreamableBuilder FindBuilder(std::uint16_t type) { return Registry().Find(type); }

}  // namespace tv
