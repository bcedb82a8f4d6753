// The configuration list reader on arbitrary bytes, with no application: there is no
// desktop, so no windows are made and the text records are read past. Every read must end
// in a list or nothing, never in a crash, a leak or a pointer left at a freed
// configuration; a list read whole must store and read back as the same list.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/stream_types.h"
#include "store/config_list.h"
#include "tv/memory_stream.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

struct TEntry {
    std::string Name, Date, Time, Comment;
    bool operator==(const TEntry&) const = default;
};

struct TSummary {
    std::vector<TEntry> Entries;
    tv::ccIndex Current = -1;
    bool operator==(const TSummary&) const = default;
};

TSummary Summarize(const store::TConfigList& list) {
    TSummary summary;
    for (tv::ccIndex i = 0; i < list.Count(); ++i) {
        const store::TConfiguration* config = list.At(i);
        Check(config != nullptr);
        Check(config->Name.size() <= store::MaxConfigName && config->Date.size() <= store::MaxConfigDate);
        Check(config->Time.size() <= store::MaxConfigTime && config->Comment.size() <= store::MaxConfigComment);
        Check(config->AutoexecWindow == nullptr && config->ConfigWindow == nullptr);
        summary.Entries.push_back({config->Name, config->Date, config->Time, config->Comment});
    }
    summary.Current = store::CurrentConfig != nullptr ? list.IndexOf(store::CurrentConfig) : -1;
    Check(store::CurrentConfig == nullptr || summary.Current >= 0);
    return summary;
}

std::vector<std::uint8_t> Stored(const store::TConfigList& list) {
    tv::TMemoryStream out;
    out.Put(&list);
    Check(out.Ok());
    return out.Data();
}

void RoundTrip(const store::TConfigList& list) {
    const TSummary first = Summarize(list);
    const std::vector<std::uint8_t> bytes = Stored(list);
    tv::TMemoryStream in(bytes.data(), bytes.size());
    std::unique_ptr<store::TConfigList> again = in.GetAs<store::TConfigList>();
    Check(again != nullptr && in.Ok() && in.Remaining() == 0);
    Check(Summarize(*again) == first);
    Check(Stored(*again) == bytes);
}

void ReadList(const std::uint8_t* data, std::size_t size) {
    tv::TMemoryStream in(data, size);
    std::unique_ptr<store::TConfigList> list = in.GetAs<store::TConfigList>();
    if (list != nullptr) {
        Summarize(*list);
        if (in.Ok()) RoundTrip(*list);
    }
    list.reset();
    // Whatever was read and dropped, nothing may still point at one of its configurations.
    Check(store::CurrentConfig == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A list file may hold any object the program knows where a configuration belongs.
    static const bool registered = (app::RegisterStreamTypes(), true);
    (void)registered;
    if (size == 0) return 0;

    // The first byte chooses a prefix, so that most runs get past the type word and the
    // collection header into the configurations and their text records.
    std::vector<std::uint8_t> bytes;
    switch (data[0] % 3) {
    case 0: break;
    case 1: bytes = {0xED, 0x03}; break;  // otConfigList
    default: bytes = {0xED, 0x03, static_cast<std::uint8_t>(data[0] >> 4), 0, 5, 0, 1, 0, 0xEC, 0x03}; break;
    }
    bytes.insert(bytes.end(), data + 1, data + size);
    ReadList(bytes.data(), bytes.size());

    store::ConfigList.reset();
    store::CurrentConfig = nullptr;
    return 0;
}
