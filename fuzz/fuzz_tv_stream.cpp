// Reads objects, collections and the history store from arbitrary bytes: every
// read must end in a status, never in a crash, a leak or a huge allocation.

#include <cstddef>
#include <cstdint>

#include "tv/history_store.h"
#include "tv/memory_stream.h"
#include "tv/stream.h"
#include "tv/string_collection.h"

namespace {

void ReadObjects(const std::uint8_t* data, std::size_t size) {
    tv::TMemoryStream s(data, size);
    while (s.Ok() && s.Remaining() > 0) {
        auto object = s.Get();
        if (object) {
            // What was read must store again without trouble.
            tv::TMemoryStream out;
            out.Put(object.get());
        }
    }
}

void ReadStringCollection(const std::uint8_t* data, std::size_t size) {
    tv::TMemoryStream s(data, size);
    tv::TStringCollection names(s);
    for (tv::ccIndex i = 1; i < names.Count(); ++i) {
        if (names.Compare(names.At(i - 1), names.At(i)) >= 0) __builtin_trap();
    }
}

void ReadHistory(const std::uint8_t* data, std::size_t size) {
    tv::TMemoryStream s(data, size);
    tv::THistoryStore store(256);
    store.Load(s);
    if (store.Used() > store.Capacity()) __builtin_trap();
    tv::TMemoryStream out;
    store.Store(out);
    out.Seek(0);
    tv::THistoryStore again(256);
    again.Load(out);
    if (!out.Ok() || again.Used() != store.Used()) __builtin_trap();
}

void ReadPrimitives(const std::uint8_t* data, std::size_t size) {
    tv::TMemoryStream s(data, size);
    // Seeks may go back, so the walk is bounded by the input's size.
    for (std::size_t step = 0; step < size && s.Ok() && s.Remaining() > 0; ++step) {
        switch (s.ReadByte() % 6) {
        case 0: s.ReadStr(); break;
        case 1: s.ReadStr(s.ReadByte()); break;
        case 2: s.ReadFixedStr(s.ReadByte()); break;
        case 3: s.ReadChars(s.ReadWord()); break;
        case 4: s.Skip(s.ReadWord()); break;
        default: s.Seek(s.ReadDWord()); break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (tv::RegisterCollections(), true);
    (void)registered;
    ReadObjects(data, size);
    ReadStringCollection(data, size);
    ReadHistory(data, size);
    ReadPrimitives(data, size);
    return 0;
}
