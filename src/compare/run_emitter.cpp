#include "compare/run_emitter.h"

#include <cassert>
#include <utility>

#include "compare/run_table.h"

namespace compare {

namespace {

// Room the end of the table needs beyond a state with this pending count.
constexpr std::size_t EndBytes(std::size_t pendingCount) {
    return (pendingCount > 0 ? 2 : 0) + RunTableEndBytes;
}

}  // namespace

TRunEmitter::TRunEmitter(uint8_t* runBuf, std::size_t runBufSize, TTextSink insertText)
    : runBuf_(runBuf), runBufSize_(runBufSize), insertText_(std::move(insertText)) {
    chunk_.reserve(TextChunk);
}

std::size_t TRunEmitter::RunBytesFor(uint8_t ch, uint8_t kind) const {
    if (IsUncounted(ch)) return 0;
    if (ch == CarriageReturn) return (pendingCount_ > 0 ? 4 : 0) + 1;
    const bool sameKind = pendingKind_ == kind || pendingKind_ == 0;
    if (sameKind) return pendingCount_ == MaxRunCount ? 2 : 0;
    return pendingCount_ > 0 ? 2 : 0;
}

std::size_t TRunEmitter::PendingAfter(uint8_t ch, uint8_t kind) const {
    if (IsUncounted(ch)) return pendingCount_;
    if (ch == CarriageReturn) return 0;
    const bool sameKind = pendingKind_ == kind || pendingKind_ == 0;
    if (sameKind && pendingCount_ < MaxRunCount) return pendingCount_ + 1;
    return 1;
}

bool TRunEmitter::Accepts(uint8_t ch, uint8_t kind) const {
    // Neither the write position nor the end's need ever shrinks, so once they do not fit
    // together the table cannot be finished.
    const std::size_t need = writePos_ + RunBytesFor(ch, kind) + EndBytes(PendingAfter(ch, kind));
    return need <= runBufSize_;
}

void TRunEmitter::Emit(uint8_t ch, uint8_t kind) {
    assert(Accepts(ch, kind));
    if (chunk_.size() == TextChunk) {
        insertText_(chunk_.data(), chunk_.size());
        chunk_.clear();
    }
    chunk_.push_back(ch);

    if (IsUncounted(ch)) return;
    if (ch == CarriageReturn) {
        if (pendingCount_ > 0) {
            PutRun(pendingKind_, pendingCount_);
            PutRun(kind, 1);
        }
        Put(rkLineEnd);
        pendingCount_ = 0;
        pendingKind_ = kind;
        return;
    }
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
    if (!chunk_.empty()) insertText_(chunk_.data(), chunk_.size());
    chunk_.clear();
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
