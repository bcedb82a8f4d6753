#pragma once

// The writer behind the merge: it passes the merged text on to the editor in chunks and
// writes the run table into a run buffer of fixed size, never past its end.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace compare {

// Characters handed to the editor at once.
constexpr std::size_t TextChunk = 255;

class TRunEmitter {
public:
    // Receives each full chunk, and the last one at Finish.
    using TTextSink = std::function<void(const uint8_t* text, std::size_t length)>;

    TRunEmitter(uint8_t* runBuf, std::size_t runBufSize, TTextSink insertText);

    // Whether ch of this kind can still be taken with room left for the end of the table.
    // Once it is false the merge must stop: the table can no longer be completed.
    bool Accepts(uint8_t ch, uint8_t kind) const;
    // Adds ch of this kind; only after Accepts said yes.
    void Emit(uint8_t ch, uint8_t kind);
    // The pending run, the end bytes and the last chunk.
    void Finish();

    // Bytes of the run table written so far.
    std::size_t RunLength() const { return writePos_; }

private:
    // Bytes of runs that ch of this kind writes right away.
    std::size_t RunBytesFor(uint8_t ch, uint8_t kind) const;
    // Pending count once ch of this kind is taken.
    std::size_t PendingAfter(uint8_t ch, uint8_t kind) const;
    void Put(uint8_t byte);
    void PutRun(uint8_t kind, std::size_t count);

    uint8_t* runBuf_;
    std::size_t runBufSize_;
    TTextSink insertText_;
    std::basic_string<uint8_t> chunk_;
    std::size_t writePos_ = 0;
    uint8_t pendingKind_ = 0;
    std::size_t pendingCount_ = 0;
};

}  // namespace compare
