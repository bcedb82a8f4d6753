/*
 * Turns characters, each tagged with a kind, into text chunks for a sink and a table of kind and
 * count bytes with line-end marks. Emit grows a pending run until the kind changes, the count is
 * full or a line ends. Callers need HasRoom to hold before each Emit, and Finish after the last
 * one writes what is still pending.
 */
#include "compare/run_emitter.h"

#include <cassert>
#include <utility>

#include "compare/run_table.h"

namespace compare {

TRunEmitter::TRunEmitter(uint8_t* runBuf, std::size_t tableLimit, TTextSink insertText)
    : runBuf_(runBuf), tableLimit_(tableLimit), runBufSize_(tableLimit + RunBufSlack),
      insertText_(std::move(insertText)) {
    chunk_.reserve(TextChunk);
}

void TRunEmitter::Emit(uint8_t ch, uint8_t kind) {
    assert(HasRoom());
    // Flushing before the push keeps chunk_ within its reserved size.
    if (chunk_.size() == TextChunk) {
        insertText_(chunk_.data(), chunk_.size());
        chunk_.clear();
    }
    chunk_.push_back(ch);

    if (IsUncounted(ch)) return;
    if (ch == CarriageReturn) {
        // Two counted characters of kind 2 and a carriage return of kind 2 give 2, 2, 2, 1,
        // rkLineEnd. With nothing pending, the mark stands alone.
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
