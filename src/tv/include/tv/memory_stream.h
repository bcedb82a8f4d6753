#pragma once

// A stream on a byte vector in memory: in-memory images and tests.

#include <array>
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

    // Every byte written so far, the ones still in the put window included.
    const std::vector<std::uint8_t>& Data() const;
    // Room for that many bytes in all, for a writer that about knows how many will come.
    void Reserve(std::size_t size) { data.reserve(size); }

protected:
    void ReadData(void* buf, std::size_t count) override;
    void WriteData(const void* buf, std::size_t count) override;
    std::uint32_t Position() override;
    std::uint32_t Size() override;
    void SeekTo(std::uint32_t pos) override;
    void TruncateHere() override;
    void Settle() override;

private:
    std::vector<std::uint8_t> data;
    std::size_t pos = 0;
    // Appended bytes gather here, through the put window, and join data when settled.
    std::array<std::uint8_t, 4096> appending{};
};

}  // namespace tv
