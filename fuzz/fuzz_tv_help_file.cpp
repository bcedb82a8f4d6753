// Reads a help file from arbitrary bytes and lays out every topic it names: the reader must
// end in a status or the no-help topic, never in a crash, a hang or a read out of bounds.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tv/help_file.h"
#include "tv/memory_stream.h"

namespace {

// Walks the whole layout the way the viewer draws it and follows the mouse.
void LayOut(tv::THelpTopic& topic, int width) {
    topic.SetWidth(width);
    for (int line = 0; line < topic.NumLines(); ++line) {
        const std::string text = topic.GetLine(line);
        if (static_cast<int>(text.size()) > topic.LongestLine()) __builtin_trap();
        for (const tv::THelpSpan& span : topic.SpansOnLine(line)) {
            if (span.Column < 0 || span.Column + span.Length > static_cast<int>(text.size())) __builtin_trap();
            if (topic.CrossRefAt(tv::TPoint(span.Column, line)) < 0) __builtin_trap();
        }
    }
    for (int i = 0; i < topic.NumCrossRefs(); ++i) topic.CrossRefPos(i);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the width and whether the signature comes for free, so that
    // the runs reach the index and the topics without a seed corpus.
    const int width = 1 + (data[0] & 0x7F) % 80;
    std::vector<std::uint8_t> bytes;
    if ((data[0] & 0x80) != 0) bytes.assign(tv::HelpFileSignature.begin(), tv::HelpFileSignature.end());
    bytes.insert(bytes.end(), data + 1, data + size);
    tv::THelpFile file(std::make_unique<tv::TMemoryStream>(std::move(bytes)));
    for (const tv::THelpIndexEntry& entry : file.Index()) {
        std::unique_ptr<tv::THelpTopic> topic = file.GetTopic(entry.Context);
        LayOut(*topic, width);
    }
    std::unique_ptr<tv::THelpTopic> none = file.GetTopic(0xFFFF);
    LayOut(*none, width);
    return 0;
}
