/*
 * Applies each random step both to a TStream and to a TStreamModel, which holds the expected bytes
 * and position. The two must agree at the start, in contents, position and an stOk status. The
 * model belongs to the caller, who can compare the final contents afterwards.
 */
#pragma once

// Drives a stream with a long, seeded mix of small and large reads, writes, seeks, skips and
// reads past the end, checking every result against a plain byte vector: what the stream's
// buffering and windows do must never show.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tv/stream.h"

namespace tv {

// Position stays within 0 to Bytes.size(): seeks are drawn from that range, and writes grow Bytes
// before moving on.
struct TStreamModel {
    std::vector<std::uint8_t> Bytes;
    std::uint32_t Position = 0;
};

// The same seed and arguments repeat the same steps, so a failing step can be run again. A failed
// ASSERT returns from this function only; the calling test goes on.
inline void RunAgainstModel(TStream& s, TStreamModel& model, std::uint32_t seed, int steps, bool mayTruncate) {
    std::mt19937 random(seed);
    // The test for 0 avoids a division by zero.
    auto below = [&](std::uint32_t limit) { return limit == 0 ? 0u : static_cast<std::uint32_t>(random() % limit); };
    // One length in eight is 300 to 5299 bytes, the others 1 to 9, and none is 0.
    auto length = [&] { return below(8) == 0 ? 300 + below(5000) : 1 + below(9); };
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const std::uint32_t size = static_cast<std::uint32_t>(model.Bytes.size());
        switch (below(8)) {
        case 0:
        case 1:
            for (std::uint32_t burst = 1 + below(6); burst > 0; --burst) {
                std::vector<std::uint8_t> chunk(length());
                for (auto& byte : chunk) byte = static_cast<std::uint8_t>(random());
                s.Write(chunk.data(), chunk.size());
                // Writing 5 bytes at position 8 of 10 grows the model to 13; a write that ends
                // inside only overwrites.
                if (model.Bytes.size() < model.Position + chunk.size())
                    model.Bytes.resize(model.Position + chunk.size());
                std::copy(chunk.begin(), chunk.end(), model.Bytes.begin() + model.Position);
                model.Position += static_cast<std::uint32_t>(chunk.size());
            }
            break;
        case 2:
        case 3:
            for (std::uint32_t burst = 1 + below(6); burst > 0; --burst) {
                const std::uint32_t count = length();
                // The 0xEE fill shows whether a failed read really zeroed the buffer.
                std::vector<std::uint8_t> got(count, 0xEE);
                s.Read(got.data(), count);
                if (model.Position + count <= model.Bytes.size()) {
                    ASSERT_EQ(s.Status, stOk);
                    ASSERT_TRUE(std::equal(got.begin(), got.end(), model.Bytes.begin() + model.Position));
                    model.Position += count;
                } else {
                    // Past the end: zeros, an error, and the position where it was.
                    ASSERT_EQ(s.Status, stReadError);
                    ASSERT_TRUE(std::all_of(got.begin(), got.end(), [](std::uint8_t b) { return b == 0; }));
                    s.Reset();
                    break;
                }
            }
            break;
        case 4: {
            // The added 1 makes the end itself a possible target.
            model.Position = below(size + 1);
            s.Seek(model.Position);
            break;
        }
        case 5: {
            const std::uint32_t count = length();
            if (model.Position + count <= size) {
                s.Skip(count);
                model.Position += count;
            } else {
                ASSERT_EQ(s.ReadChars(count), "");
                ASSERT_EQ(s.Status, stReadError);
                s.Reset();
            }
            break;
        }
        case 6:
            if (mayTruncate && below(4) == 0) {
                s.Truncate();
                model.Bytes.resize(model.Position);
            }
            break;
        default:
            ASSERT_EQ(s.GetSize(), size);
            ASSERT_EQ(s.Remaining(), size - model.Position);
            ASSERT_EQ(s.GetPos(), model.Position);
            break;
        }
        // Steps that provoke an error must therefore Reset before they get here.
        ASSERT_EQ(s.Status, stOk);
    }
    ASSERT_EQ(s.GetPos(), model.Position);
}

}  // namespace tv
