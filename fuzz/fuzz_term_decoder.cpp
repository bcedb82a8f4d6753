// Feeds arbitrary terminal input to the key and mouse decoder and the mouse tracker. The
// decoder must never crash, must give the same result however the bytes are split into
// reads, and must be idle after the escape delay.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "term/input_decoder.h"
#include "term/mouse_tracker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    term::InputDecoder whole;
    std::vector<term::DecodedInput> wholeOut;
    whole.Feed(bytes, wholeOut);
    whole.Flush(wholeOut);
    if (whole.IsPending()) std::abort();

    // The same bytes in reads of varying length, chosen by the bytes themselves.
    term::InputDecoder split;
    std::vector<term::DecodedInput> splitOut;
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t length = 1 + static_cast<uint8_t>(bytes[at]) % 7;
        split.Feed(bytes.substr(at, length), splitOut);
        at += length;
    }
    split.Flush(splitOut);
    if (splitOut != wholeOut) std::abort();

    term::MouseTracker tracker;
    tracker.SetSettings({.DoubleDelay = 8, .RepeatDelay = 1, .ButtonsSwapped = size % 2 == 0});
    std::vector<term::InputEvent> events;
    int64_t now = 0;
    for (const auto& item : wholeOut) {
        if (!item.IsMouse) {
            if (item.Key.Kind != term::EventKind::Key) std::abort();
            continue;
        }
        now += 20;
        tracker.Report(item.Mouse, now, events);
        tracker.Tick(now, events);
    }
    return 0;
}
