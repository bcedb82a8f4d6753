/*
 * Puts one buffer, shared by reading and writing, between a stream and a file. The buffer holds
 * bufferLength valid bytes of the file from bufferStart on, while position moves freely and the
 * file itself is sought only in Fill and WriteBack. Writes gather in the buffer and mark it dirty,
 * and WriteBack must run before it is refilled or started elsewhere. After a read the rest of the
 * buffer is opened as a window, and Settle later adds what was taken through it to position.
 */
#include "tv/buf_stream.h"

#include <algorithm>
#include <cstring>

namespace tv {

namespace {
// Holds even for a requested size of 0, so that the copy loops can always move forward.
constexpr std::size_t MinBufferSize = 64;
}  // namespace

TBufStream::TBufStream(dos::Machine& aMachine, std::string_view fileName, std::uint16_t mode, std::size_t bufSize)
    : machine(aMachine), buffer(std::max(bufSize, MinBufferSize)) {
    switch (mode) {
    case stCreate: handle = machine.Create(fileName); break;
    case stOpenRead: handle = machine.Open(fileName, dos::OpenMode::Read); break;
    case stOpenWrite: handle = machine.Open(fileName, dos::OpenMode::Write); break;
    case stOpen: handle = machine.Open(fileName, dos::OpenMode::ReadWrite); break;
    default: Error(stInitError, dos::deInvalidFunction); return;
    }
    if (handle == dos::InvalidHandle) {
        Error(stInitError, machine.DosError());
        return;
    }
    std::int64_t fileSize = machine.FileSize(handle);
    if (fileSize < 0) {
        // The error is recorded before Close, which makes further calls on the machine.
        Error(stInitError, machine.DosError());
        Close();
        return;
    }
    size = static_cast<std::uint32_t>(fileSize);
}

TBufStream::~TBufStream() { Close(); }

void TBufStream::Close() {
    if (!IsOpen()) return;
    Settle();
    // After an earlier error the gathered bytes are dropped, but the handle is closed all the
    // same.
    if (Ok()) WriteBack();
    if (!machine.Close(handle)) Error(stWriteError, machine.DosError());
    handle = dos::InvalidHandle;
    bufferLength = 0;
    dirty = false;
}

bool TBufStream::WriteBack() {
    if (!dirty) return true;
    // Cleared before the attempt, so a failed write is reported once and not repeated by Close.
    dirty = false;
    if (machine.Seek(handle, bufferStart) < 0) {
        Error(stWriteError, machine.DosError());
        return false;
    }
    std::int64_t written = machine.Write(handle, buffer.data(), static_cast<std::uint32_t>(bufferLength));
    // A short write, say 40 of 64 bytes, is a failure too.
    if (written != static_cast<std::int64_t>(bufferLength)) {
        Error(stWriteError, machine.DosError());
        return false;
    }
    return true;
}

bool TBufStream::Fill() {
    if (!WriteBack()) return false;
    // Emptied first, so that after a failed read the old bytes do not pass for those at the new
    // position.
    bufferLength = 0;
    bufferStart = position;
    if (machine.Seek(handle, position) < 0) {
        Error(stReadError, machine.DosError());
        return false;
    }
    std::int64_t got = machine.Read(handle, buffer.data(), static_cast<std::uint32_t>(buffer.size()));
    // Reading 0 bytes means the end of the file, which is an error here because the caller asked
    // for more.
    if (got <= 0) {
        Error(stReadError, machine.DosError());
        return false;
    }
    bufferLength = static_cast<std::size_t>(got);
    return true;
}

void TBufStream::ReadData(void* buf, std::size_t count) {
    if (!IsOpen()) {
        Error(stReadError, dos::deInvalidHandle);
        return;
    }
    auto* out = static_cast<std::uint8_t*>(buf);
    while (count > 0) {
        // With start 100 and length 50, positions 100 to 149 are served from the buffer and 150
        // calls Fill.
        bool inBuffer = position >= bufferStart && position < bufferStart + bufferLength;
        if (!inBuffer && !Fill()) return;
        std::size_t offset = position - bufferStart;
        std::size_t chunk = std::min(count, bufferLength - offset);
        std::memcpy(out, buffer.data() + offset, chunk);
        out += chunk;
        count -= chunk;
        position += static_cast<std::uint32_t>(chunk);
    }
    OpenWindowOnBuffer();
}

void TBufStream::OpenWindowOnBuffer() {
    if (position < bufferStart || position >= bufferStart + bufferLength || position >= size) return;
    // Never past the end the stream knows, even if the file grew meanwhile.
    const std::size_t end = std::min<std::size_t>(bufferLength, size - bufferStart);
    // With start 100, length 64, size 130 and position 110, the window covers buffer bytes 10 to
    // 29.
    OpenGetWindow(buffer.data() + (position - bufferStart), buffer.data() + end);
}

void TBufStream::Settle() {
    position += static_cast<std::uint32_t>(GotThroughWindow());
    CloseWindows();
}

void TBufStream::WriteData(const void* buf, std::size_t count) {
    if (!IsOpen()) {
        Error(stWriteError, dos::deInvalidHandle);
        return;
    }
    const auto* in = static_cast<const std::uint8_t*>(buf);
    while (count > 0) {
        // The buffer takes bytes that continue or overlap its valid range.
        bool fits =
            position >= bufferStart && position <= bufferStart + bufferLength && position - bufferStart < buffer.size();
        // An empty buffer has no range to continue, so it starts afresh at position.
        if (bufferLength == 0) {
            bufferStart = position;
            fits = true;
        }
        // Once written back and emptied, the buffer fits in the next round. A full 64-byte buffer
        // starting at 0 comes here at position 64.
        if (!fits) {
            if (!WriteBack()) return;
            bufferLength = 0;
            continue;
        }
        std::size_t offset = position - bufferStart;
        // At offset 60 of 64, a write of 10 bytes places 4 now and 6 after the buffer has been
        // written back.
        std::size_t chunk = std::min(count, buffer.size() - offset);
        std::memcpy(buffer.data() + offset, in, chunk);
        // Overwriting bytes in the middle must not shorten the valid range.
        bufferLength = std::max(bufferLength, offset + chunk);
        dirty = true;
        in += chunk;
        count -= chunk;
        position += static_cast<std::uint32_t>(chunk);
        size = std::max(size, position);
    }
}

std::uint32_t TBufStream::Position() { return position; }

std::uint32_t TBufStream::Size() { return size; }

// The buffer is kept; the next read or write finds out whether it still covers the position.
void TBufStream::SeekTo(std::uint32_t pos) { position = pos; }

// Cutting is not supported: at the end there is nothing to cut, and elsewhere it is an error.
void TBufStream::TruncateHere() {
    if (position != size) Error(stError, dos::deInvalidFunction);
}

void TBufStream::FlushData() {
    // Our own bytes must reach the machine first, or its flush would miss them.
    if (!IsOpen() || !WriteBack()) return;
    if (!machine.Flush(handle)) Error(stWriteError, machine.DosError());
}

}  // namespace tv
