#pragma once

// A buffered stream on a file of the DOS machine.
//
// Written data is kept in the buffer and reaches the file when the buffer is
// needed for another part of the file, on Flush and on Close, so a write
// failure shows in Status only then: a writer calls Flush or Close before it
// judges the result. A file that cannot be opened or created leaves the stream
// in stInitError (ErrorInfo: the DOS error code).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/machine.h"
#include "tv/stream.h"

namespace tv {

class TBufStream : public TStream {
public:
    // mode: stCreate (a new or emptied file), stOpenRead, stOpenWrite or
    // stOpen (read and write). A buffer below 64 bytes is raised to 64.
    TBufStream(dos::Machine& machine, std::string_view fileName, std::uint16_t mode, std::size_t bufSize);
    // Closes the file (see Close).
    ~TBufStream() override;

    // Writes what is buffered (unless the stream is in error) and closes the
    // file; a failure of either shows in Status. Further use reads and writes nothing.
    void Close();
    bool IsOpen() const { return handle != dos::InvalidHandle; }

protected:
    void ReadData(void* buf, std::size_t count) override;
    void WriteData(const void* buf, std::size_t count) override;
    std::uint32_t Position() override;
    std::uint32_t Size() override;
    void SeekTo(std::uint32_t pos) override;
    // The DOS machine has no service to shorten a file: cutting anywhere but
    // at the end is reported as stError.
    void TruncateHere() override;
    void FlushData() override;
    void Settle() override;

private:
    // Reads take the rest of the buffer through the get window.
    void OpenWindowOnBuffer();

    bool WriteBack();
    bool Fill();

    dos::Machine& machine;
    dos::FileHandle handle = dos::InvalidHandle;
    std::vector<std::uint8_t> buffer;
    std::uint32_t bufferStart = 0;  // file position of buffer[0]
    std::size_t bufferLength = 0;   // valid bytes in the buffer
    bool dirty = false;             // the buffer holds bytes not yet in the file
    std::uint32_t position = 0;
    std::uint32_t size = 0;
};

}  // namespace tv
