#pragma once

// The writer behind the merge: it collects the merged text for the editor and writes the run
// table into a run buffer of fixed size, never past its end.

#include <cstddef>
#include <cstdint>

namespace compare {

// The merged text reaches the editor as if in chunks of this many characters: when the merge
// gives up, only the chunks that were complete are shown.
constexpr std::size_t TextChunk = 255;

class TRunEmitter {
public:
    // runBuf holds tableLimit + RunBufSlack bytes; text holds every byte that will be emitted.
    TRunEmitter(uint8_t* runBuf, std::size_t tableLimit, uint8_t* text);

    // False once the table has reached its limit less one: the merge then gives up.
    bool HasRoom() const { return writePos_ + 1 < tableLimit_; }
    // Adds ch of this kind; only while HasRoom().
    void Emit(uint8_t ch, uint8_t kind);
    // Adds bytes of one kind, each only while HasRoom(); returns how many were added.
    std::size_t EmitStretch(const uint8_t* bytes, std::size_t count, uint8_t kind);
    // The pending run and the end bytes.
    void Finish();

    // Bytes of the run table written so far.
    std::size_t RunLength() const { return writePos_; }
    // The length of the text the editor receives: all of it once finished, otherwise the
    // complete chunks.
    std::size_t TextLength() const;

private:
    void Put(uint8_t byte);
    void PutRun(uint8_t kind, std::size_t count);
    void EmitCarriageReturn(uint8_t kind);
    void CountCharacter(uint8_t kind);

    uint8_t* runBuf_;
    std::size_t tableLimit_;
    std::size_t runBufSize_;
    uint8_t* text_;
    std::size_t textLength_ = 0;
    bool finished_ = false;
    std::size_t writePos_ = 0;
    uint8_t pendingKind_ = 0;
    std::size_t pendingCount_ = 0;
};

}  // namespace compare
