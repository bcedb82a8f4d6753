/*
 * Checks the emitter that turns bytes and their kinds into a merged text and a run table. The
 * tests feed it through a fixture that owns both buffers, then compare text, table and lengths,
 * partly before Finish to see what an unfinished result holds. Random input from fixed seeds sets
 * stretches against single bytes and watches the guard bytes behind the run buffer.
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

// A run buffer with guard bytes behind it, and the text the emitter collects.
struct EmitterFixture {
    // The emitter writes straight into the two vectors, so they must be built before it. Members
    // are built in the order of their declaration, which is why Size and the buffers stand above
    // Emitter.
    explicit EmitterFixture(std::size_t limit)
        : Size(limit + RunBufSlack),
          Buffer(Size + CanaryBytes, Canary),
          TextBuffer(65536),
          Emitter(Buffer.data(), limit, TextBuffer.data()) {}

    std::string Text() const { return std::string(TextBuffer.begin(), TextBuffer.begin() + Emitter.TextLength()); }
    std::vector<uint8_t> Runs() const {
        return std::vector<uint8_t>(Buffer.begin(), Buffer.begin() + Emitter.RunLength());
    }

    // Looks only at the bytes from Size on; the slack between the limit and Size belongs to the
    // emitter.
    bool GuardIntact() const {
        for (std::size_t k = Size; k < Buffer.size(); ++k) {
            if (Buffer[k] != Canary) return false;
        }
        return true;
    }

    std::size_t Size;
    std::vector<uint8_t> Buffer;
    std::vector<uint8_t> TextBuffer;
    TRunEmitter Emitter;
};

// 600 bytes are two chunks of 255 and a rest of 90, so 510 show before Finish and all 600 after
// it. Tabs add nothing to the table, so HasRoom holds throughout.
TEST(RunEmitter, UnfinishedTextKeepsOnlyWholeChunksOf255) {
    EmitterFixture f(1000);
    for (int k = 0; k < 600; ++k) {
        ASSERT_TRUE(f.Emitter.HasRoom());
        f.Emitter.Emit('\t', rkCommon);
    }
    EXPECT_EQ(f.Emitter.TextLength(), 510u);
    f.Emitter.Finish();
    EXPECT_EQ(f.Text(), std::string(600, '\t'));
    // Tabs count for nothing: the table is only the end bytes.
    EXPECT_EQ(f.Emitter.RunLength(), RunTableEndBytes);
}

TEST(RunEmitter, AChunkCountsOnlyOnceTheNextCharacterCame) {
    EmitterFixture f(1000);
    for (int k = 0; k < 255; ++k) f.Emitter.Emit('a', rkCommon);
    EXPECT_EQ(f.Emitter.TextLength(), 0u);
    f.Emitter.Emit('a', rkCommon);
    EXPECT_EQ(f.Emitter.TextLength(), 255u);
}

TEST(RunEmitter, StretchesWriteWhatTheirBytesOneByOneWrite) {
    // The same bytes and kinds, once as stretches and once a byte at a time, up to the point
    // where the table is full: same text, same table, same byte at which it gave up.
    std::mt19937 random(11);
    const uint8_t kinds[] = {rkCommon, rkFirstOnly, rkSecondOnly};
    // Half of the ten bytes are 'a', which gives long counted runs; the others bring line ends and
    // bytes that may need separate treatment.
    const std::string bytes = "aaaaab\r\n\t\x1a";
    for (int round = 0; round < 300; ++round) {
        // Limits from 4 to 303 let the table fill up in some rounds at different points of a
        // stretch.
        const std::size_t limit = 4 + random() % 300;
        EmitterFixture stretches(limit);
        EmitterFixture single(limit);
        bool full = false;
        for (int part = 0; part < 40 && !full; ++part) {
            // Lengths from 0 to 699 cover empty stretches and those that cross several chunk
            // borders.
            std::string stretch(random() % 700, '\0');
            for (char& ch : stretch) ch = bytes[random() % bytes.size()];
            const uint8_t kind = kinds[random() % 3];
            const std::size_t taken =
                stretches.Emitter.EmitStretch(reinterpret_cast<const uint8_t*>(stretch.data()), stretch.size(), kind);
            std::size_t one = 0;
            while (one < stretch.size() && single.Emitter.HasRoom())
                single.Emitter.Emit(static_cast<uint8_t>(stretch[one++]), kind);
            ASSERT_EQ(taken, one) << "round " << round;
            // A stretch taken only in part means that the table is full. Finish is then left out,
            // so the unfinished results are compared as they stand.
            full = taken < stretch.size();
        }
        if (!full) {
            stretches.Emitter.Finish();
            single.Emitter.Finish();
        }
        ASSERT_EQ(stretches.Text(), single.Text()) << "round " << round;
        ASSERT_EQ(stretches.Runs(), single.Runs()) << "round " << round;
    }
}

TEST(RunEmitter, CrWritesPendingRunItsOwnRunAndLineEnd) {
    EmitterFixture f(64);
    f.Emitter.Emit('a', rkCommon);
    f.Emitter.Emit('\r', rkFirstOnly);
    f.Emitter.Emit('\n', rkFirstOnly);
    f.Emitter.Emit('\r', rkCommon);
    f.Emitter.Finish();
    // The first CR closes the run of 'a' (1, 1), writes its own run (3, 1) and the line end 0. The
    // LF is not counted, so nothing is pending at the second CR and it writes only another 0.
    std::vector<uint8_t> expected = {1, 1, 3, 1, 0, 0};
    expected.insert(expected.end(), RunTableEndBytes, 0);
    EXPECT_EQ(f.Runs(), expected);
}

TEST(RunEmitter, NeverWritesPastItsBufferWhateverComes) {
    // Random bytes and kinds until the emitter has no more room, then the end of the table:
    // nothing lands behind the run buffer.
    std::mt19937 random(7);
    const uint8_t kinds[] = {rkCommon, rkFirstOnly, rkSecondOnly};
    const uint8_t bytes[] = {'a', '\r', '\n', '\t', 'b', 26};
    // Small limits fill the table after a few bytes. Finish is called even then, so the last run
    // and the end bytes have to fit into the slack.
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

// A run reaches the table only when the next kind comes: 'b' writes the run of 'a' and 'c' that of
// 'b'. That makes 4 bytes, one less than the limit of 5, while the run of 'c' is still pending.
TEST(RunEmitter, GivesUpOnceTheTableReachesItsLimitLessOne) {
    EmitterFixture f(5);
    f.Emitter.Emit('a', rkFirstOnly);
    f.Emitter.Emit('b', rkSecondOnly);
    EXPECT_TRUE(f.Emitter.HasRoom());
    f.Emitter.Emit('c', rkFirstOnly);
    EXPECT_EQ(f.Emitter.RunLength(), 4u);
    EXPECT_FALSE(f.Emitter.HasRoom());
}

}  // namespace
