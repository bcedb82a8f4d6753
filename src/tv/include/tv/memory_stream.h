/*
 * Implements the protected primitives of TStream over a vector it owns and a single offset.
 */
#pragma once

// A stream on a byte vector in memory: in-memory images and tests.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tv/stream.h"

namespace tv {

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<std::uint8_t> bytes);
    TMemoryStream(const void* data, std::size_t size);

    // Refers to the live vector, so copy it to outlast the stream.
    const std::vector<std::uint8_t>& Data() const { return data; }

protected:
    void ReadData(void* buf, std::size_t count) override;
    void WriteData(const void* buf, std::size_t count) override;
    std::uint32_t Position() override;
    std::uint32_t Size() override;
    void SeekTo(std::uint32_t pos) override;
    void TruncateHere() override;

private:
    std::vector<std::uint8_t> data;
    // Shared by reads and writes, so reading back fresh output needs a seek first.
    std::size_t pos = 0;
};

}  // namespace tv
