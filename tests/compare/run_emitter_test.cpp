/*
 * Feeds TRunEmitter byte by byte and checks its two outputs, the text handed to a callback in
 * chunks and the run table written into the caller's buffer. HasRoom is asked before Emit, and
 * Finish comes last to pass on the partial chunk and write the end bytes.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "compare/run_emitter.h"
#include "compare/run_table.h"

using namespace compare;

namespace {

constexpr uint8_t Canary = 0xA5;
constexpr std::size_t CanaryBytes = 32;

// A run buffer with guard bytes behind it, and the text the editor received.
struct EmitterFixture {
    // The emitter is told only the limit, while the buffer also has RunBufSlack bytes beyond it
    // for what is still written once the limit is near. The callback captures this, so a fixture
    // must not be copied or moved.
    explicit EmitterFixture(std::size_t limit)
        : Size(limit + RunBufSlack), Buffer(Size + CanaryBytes, Canary),
          Emitter(Buffer.data(), limit, [this](const uint8_t* text, std::size_t length) {
              Chunks.push_back(length);
              Text.append(reinterpret_cast<const char*>(text), length);
          }) {}

    bool GuardIntact() const {
        for (std::size_t k = Size; k < Buffer.size(); ++k) {
            if (Buffer[k] != Canary) return false;
        }
        return true;
    }

    std::size_t Size;
    std::vector<uint8_t> Buffer;
    std::vector<std::size_t> Chunks;
    std::string Text;
    // Declared last because members are built in this order: it takes Buffer.data(), and its
    // callback fills Chunks and Text.
    TRunEmitter Emitter;
};

TEST(RunEmitter, HandsTheTextOverInChunksOf255) {
    EmitterFixture f(1000);
    for (int k = 0; k < 600; ++k) {
        ASSERT_TRUE(f.Emitter.HasRoom());
        f.Emitter.Emit('\t', rkCommon);
    }
    // 600 bytes make two full chunks of 255, and the other 90 wait for Finish.
    EXPECT_EQ(f.Chunks, (std::vector<std::size_t>{255, 255}));
    f.Emitter.Finish();
    EXPECT_EQ(f.Chunks, (std::vector<std::size_t>{255, 255, 90}));
    EXPECT_EQ(f.Text, std::string(600, '\t'));
    // Tabs count for nothing: the table is only the end bytes.
    EXPECT_EQ(f.Emitter.RunLength(), RunTableEndBytes);
}

TEST(RunEmitter, CrWritesPendingRunItsOwnRunAndLineEnd) {
    EmitterFixture f(64);
    f.Emitter.Emit('a', rkCommon);
    f.Emitter.Emit('\r', rkFirstOnly);
    f.Emitter.Emit('\n', rkFirstOnly);
    f.Emitter.Emit('\r', rkCommon);
    f.Emitter.Finish();
    // The pairs are "a" as 1, 1 and the first CR as 3, 1, then comes a 0 for the line end. The LF
    // is not counted, so the second line is empty and its CR gives only the second 0.
    std::vector<uint8_t> expected = {1, 1, 3, 1, 0, 0};
    expected.insert(expected.end(), RunTableEndBytes, 0);
    EXPECT_EQ(std::vector<uint8_t>(f.Buffer.begin(), f.Buffer.begin() + f.Emitter.RunLength()), expected);
}

TEST(RunEmitter, NeverWritesPastItsBufferWhateverComes) {
    // Random bytes and kinds until the emitter has no more room, then the end of the table:
    // nothing lands behind the run buffer.
    std::mt19937 random(7);
    const uint8_t kinds[] = {rkCommon, rkFirstOnly, rkSecondOnly};
    const uint8_t bytes[] = {'a', '\r', '\n', '\t', 'b', 26};
    for (std::size_t limit = 1; limit < 60; ++limit) {
        for (int round = 0; round < 20; ++round) {
            EmitterFixture f(limit);
            for (int k = 0; k < 200 && f.Emitter.HasRoom(); ++k) {
                f.Emitter.Emit(bytes[random() % 6], kinds[random() % 3]);
            }
            f.Emitter.Finish();
            ASSERT_LE(f.Emitter.RunLength(), f.Size);
            ASSERT_TRUE(f.GuardIntact()) << "limit " << limit;
        }
    }
}

TEST(RunEmitter, GivesUpOnceTheTableReachesItsLimitLessOne) {
    EmitterFixture f(5);
    f.Emitter.Emit('a', rkFirstOnly);
    f.Emitter.Emit('b', rkSecondOnly);
    EXPECT_TRUE(f.Emitter.HasRoom());
    f.Emitter.Emit('c', rkFirstOnly);
    // "b" writes the run of "a" (2 bytes) and "c" writes that of "b" (4 bytes), which is the limit
    // 5 less one. The run of "c" is still pending.
    EXPECT_EQ(f.Emitter.RunLength(), 4u);
    EXPECT_FALSE(f.Emitter.HasRoom());
}

}  // namespace
