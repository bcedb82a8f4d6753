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

    // runBuf holds tableLimit + RunBufSlack bytes.
    TRunEmitter(uint8_t* runBuf, std::size_t tableLimit, TTextSink insertText);

    // False once the table has reached its limit less one: the merge then gives up.
    bool HasRoom() const { return writePos_ + 1 < tableLimit_; }
    // Adds ch of this kind; only while HasRoom().
    void Emit(uint8_t ch, uint8_t kind);
    // The pending run, the end bytes and the last chunk.
    void Finish();

    // Bytes of the run table written so far.
    std::size_t RunLength() const { return writePos_; }

private:
    void Put(uint8_t byte);
    void PutRun(uint8_t kind, std::size_t count);

    uint8_t* runBuf_;
    std::size_t tableLimit_;
    std::size_t runBufSize_;
    TTextSink insertText_;
    std::basic_string<uint8_t> chunk_;
    std::size_t writePos_ = 0;
    uint8_t pendingKind_ = 0;
    std::size_t pendingCount_ = 0;
};

}  // namespace compare
