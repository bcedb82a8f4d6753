#include "tv/memory_stream.h"

#include <cstring>
#include <limits>

namespace tv {

namespace {
// Positions are 32-bit, like the files the streams stand in for.
constexpr std::size_t MaxMemoryStreamSize = std::numeric_limits<std::uint32_t>::max();
}  // namespace

TMemoryStream::TMemoryStream(std::vector<std::uint8_t> bytes) : data(std::move(bytes)) {
    if (data.size() > MaxMemoryStreamSize) Error(stInitError, 0);
}

TMemoryStream::TMemoryStream(const void* bytes, std::size_t size) {
    if (size > MaxMemoryStreamSize) {
        Error(stInitError, 0);
        return;
    }
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    if (size > 0) data.assign(first, first + size);
}

const std::vector<std::uint8_t>& TMemoryStream::Data() const {
    // Only a stream that was read or written has a window open, so a stream that is
    // itself const is never changed here.
    if (HasOpenWindow()) const_cast<TMemoryStream*>(this)->Settle();
    return data;
}

void TMemoryStream::Settle() {
    pos += GotThroughWindow();
    const std::size_t appended = PutThroughWindow();
    if (appended > 0) {
        data.insert(data.end(), appending.data(), appending.data() + appended);
        pos += appended;
    }
    CloseWindows();
}

void TMemoryStream::ReadData(void* buf, std::size_t count) {
    std::memcpy(buf, data.data() + pos, count);
    pos += count;
    OpenGetWindow(data.data() + pos, data.data() + data.size());
}

void TMemoryStream::WriteData(const void* buf, std::size_t count) {
    if (count > MaxMemoryStreamSize - pos) {
        Error(stWriteError, 0);
        return;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(buf);
    if (pos == data.size()) {
        // Appending, as a save does: no zero fill before the copy.
        data.insert(data.end(), bytes, bytes + count);
    } else {
        if (pos + count > data.size()) data.resize(pos + count);
        std::memcpy(data.data() + pos, buf, count);
    }
    pos += count;
    // The bytes that follow are appended through the window, while they fit in a position.
    if (pos == data.size() && MaxMemoryStreamSize - pos > appending.size()) {
        OpenPutWindow(appending.data(), appending.data() + appending.size());
    }
}

std::uint32_t TMemoryStream::Position() { return static_cast<std::uint32_t>(pos); }

std::uint32_t TMemoryStream::Size() { return static_cast<std::uint32_t>(data.size()); }

void TMemoryStream::SeekTo(std::uint32_t newPos) { pos = newPos; }

void TMemoryStream::TruncateHere() { data.resize(pos); }

}  // namespace tv
