#include "compare/run_emitter.h"

#include <array>
#include <cassert>
#include <cstring>

#include "compare/run_table.h"

namespace compare {

namespace {

enum class ByteClass : uint8_t { Counted, Uncounted, CarriageReturn };

constexpr std::array<ByteClass, 256> MakeClasses() {
    std::array<ByteClass, 256> classes{};
    for (unsigned ch = 0; ch < 256; ++ch) {
        if (ch == CarriageReturn)
            classes[ch] = ByteClass::CarriageReturn;
        else if (IsUncounted(static_cast<uint8_t>(ch)))
            classes[ch] = ByteClass::Uncounted;
        else
            classes[ch] = ByteClass::Counted;
    }
    return classes;
}

constexpr std::array<ByteClass, 256> Classes = MakeClasses();

}  // namespace

TRunEmitter::TRunEmitter(uint8_t* runBuf, std::size_t tableLimit, uint8_t* text)
    : runBuf_(runBuf), tableLimit_(tableLimit), runBufSize_(tableLimit + RunBufSlack), text_(text) {}

void TRunEmitter::Emit(uint8_t ch, uint8_t kind) {
    assert(HasRoom());
    EmitStretch(&ch, 1, kind);
}

std::size_t TRunEmitter::EmitStretch(const uint8_t* bytes, std::size_t count, uint8_t kind) {
    std::size_t n = 0;
    // The table is written only at a line end, a change of kind or a full run, so room is
    // checked again only after those.
    while (n < count && HasRoom()) {
        const ByteClass first = Classes[bytes[n++]];
        if (first == ByteClass::Uncounted) continue;
        if (first == ByteClass::CarriageReturn) {
            EmitCarriageReturn(kind);
            continue;
        }
        CountCharacter(kind);
        if (!HasRoom()) break;
        while (n < count && pendingCount_ < MaxRunCount) {
            const ByteClass next = Classes[bytes[n]];
            if (next == ByteClass::CarriageReturn) break;
            if (next == ByteClass::Counted) ++pendingCount_;
            ++n;
        }
    }
    std::memcpy(text_ + textLength_, bytes, n);
    textLength_ += n;
    return n;
}

void TRunEmitter::EmitCarriageReturn(uint8_t kind) {
    if (pendingCount_ > 0) {
        PutRun(pendingKind_, pendingCount_);
        PutRun(kind, 1);
    }
    Put(rkLineEnd);
    pendingCount_ = 0;
    pendingKind_ = kind;
}

void TRunEmitter::CountCharacter(uint8_t kind) {
    const bool sameKind = pendingKind_ == kind || pendingKind_ == 0;
    if (sameKind && pendingCount_ < MaxRunCount) {
        ++pendingCount_;
    } else {
        // A full run of the same kind goes out too, so that counts are never cut to a byte.
        if (pendingCount_ > 0) PutRun(pendingKind_, pendingCount_);
        pendingCount_ = 1;
    }
    pendingKind_ = kind;
}

void TRunEmitter::Finish() {
    if (pendingCount_ > 0) PutRun(pendingKind_, pendingCount_);
    for (std::size_t k = 0; k < RunTableEndBytes; ++k) Put(rkLineEnd);
    finished_ = true;
}

std::size_t TRunEmitter::TextLength() const {
    if (finished_ || textLength_ == 0) return textLength_;
    // A chunk went to the editor when the character after it came.
    return (textLength_ - 1) / TextChunk * TextChunk;
}

void TRunEmitter::Put(uint8_t byte) {
    assert(writePos_ < runBufSize_);
    if (writePos_ >= runBufSize_) return;
    runBuf_[writePos_++] = byte;
}

void TRunEmitter::PutRun(uint8_t kind, std::size_t count) {
    Put(kind);
    Put(static_cast<uint8_t>(count));
}

}  // namespace compare
