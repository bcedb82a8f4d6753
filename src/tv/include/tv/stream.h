#pragma once

// Object streams: the byte channel that program files and in-memory images
// are read and written through.
//
// Byte form: numbers little-endian (word 16 bits, long 32 bits); a string is a
// length byte followed by that many characters; an object is its registered
// type number (word) followed by its Store data, and no object is the word 0.
//
// Failure model: operations never throw. The first failure is kept in Status
// (with ErrorInfo) and from then on every read yields zero bytes, empty
// strings and null objects, and every write is dropped, until Reset. Every
// count and length read is checked against what remains in the stream, so a
// damaged or truncated stream ends in a status, never in a crash or a huge
// allocation.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/cached_cast.h"
#include "tv/streamable.h"

namespace tv {

// Stream status codes.
constexpr int stOk = 0;
constexpr int stError = -1;       // access error (a seek outside the stream, ...)
constexpr int stInitError = -2;   // the stream could not be opened or created
constexpr int stReadError = -3;   // a read past the end of the stream
constexpr int stWriteError = -4;  // the data could not be written
constexpr int stGetError = -5;    // Get of an unknown type number (ErrorInfo: the number)
constexpr int stPutError = -6;    // Put of an unregistered type (ErrorInfo: the number)

// File stream open modes (the DOS open and create functions).
constexpr std::uint16_t stCreate = 0x3C00;
constexpr std::uint16_t stOpenRead = 0x3D00;
constexpr std::uint16_t stOpenWrite = 0x3D01;
constexpr std::uint16_t stOpen = 0x3D02;

// The longest string a length byte can describe.
constexpr std::size_t MaxStreamStr = 255;
// Objects nested deeper than this are refused (stGetError), so that a crafted
// stream cannot exhaust the call stack.
constexpr int MaxObjectDepth = 64;

// What the objects read from a stream may need of the program reading it (its hosts). The
// framework only carries it: a reader sets it before Get, and an object's stream
// constructor asks it for the type it knows.
class TStreamContext {
public:
    TStreamContext() = default;
    TStreamContext(const TStreamContext&) = delete;
    TStreamContext& operator=(const TStreamContext&) = delete;
    virtual ~TStreamContext() = default;
};

class TStream {
public:
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    virtual ~TStream() = default;

    int Status = stOk;
    int ErrorInfo = 0;
    // Not owned; null when the reader has nothing to hand down.
    TStreamContext* Context = nullptr;

    // Records a failure; only the first one since the last Reset is kept.
    void Error(int code, int info);
    // Clears Status and ErrorInfo.
    void Reset();
    bool Ok() const { return Status == stOk; }

    // Reads exactly count bytes. When fewer remain, or the stream is in error,
    // the whole buffer is zero-filled and (if not yet in error) Status becomes
    // stReadError.
    void Read(void* buf, std::size_t count);
    void Write(const void* buf, std::size_t count);

    // Both give 0 while the stream is in error.
    std::uint32_t GetPos();
    std::uint32_t GetSize();
    // Bytes between the position and the end; 0 when in error.
    std::uint32_t Remaining();
    // A position beyond the end sets stError.
    void Seek(std::uint32_t pos);
    // Cuts the stream at the current position.
    void Truncate();
    void Flush();

    std::uint8_t ReadByte();
    std::uint16_t ReadWord();
    std::int16_t ReadInteger();
    std::int32_t ReadLong();
    std::uint32_t ReadDWord();
    void WriteByte(std::uint8_t value);
    void WriteWord(std::uint16_t value);
    void WriteInteger(std::int16_t value);
    void WriteLong(std::int32_t value);
    void WriteDWord(std::uint32_t value);

    // Length-prefixed strings. ReadStr(maxLen) consumes the whole stored string
    // but keeps at most maxLen characters. WriteStr writes at most 255 characters.
    std::string ReadStr();
    std::string ReadStr(std::size_t maxLen);
    void WriteStr(std::string_view text);
    // A string in a fixed field: a length byte, then exactly `capacity`
    // character bytes (the unused ones zero). The reader ignores the bytes
    // after the length and keeps at most `capacity` characters.
    std::string ReadFixedStr(std::size_t capacity);
    void WriteFixedStr(std::string_view text, std::size_t capacity);
    // `count` raw bytes as a string (checked against what remains before any
    // allocation); empty on error.
    std::string ReadChars(std::size_t count);
    // Skips `count` bytes; reading past the end is a read error.
    void Skip(std::size_t count);

    // Objects: the type number, then the object's Store data; null is the word 0.
    // An object of a type that is not registered with a builder is not written
    // (stPutError).
    void Put(const TStreamable* object);
    // Reads one object. Null for the word 0, and on any failure: an unknown or
    // builder-less number (stGetError), too deep a nesting, an earlier error.
    // An object whose data ran short is still returned, built from the data
    // that was there; check Status afterwards.
    std::unique_ptr<TStreamable> Get();
    // Get, requiring the object to be a T; any other type is dropped with
    // stGetError.
    template <class T>
    std::unique_ptr<T> GetAs();

    // Peer references: links between the subviews of one group, stored as the
    // peer's 16-bit index in its group (0 for none). The group opens a scope
    // around storing or loading its subviews and supplies the mapping; scopes
    // nest with the groups.
    using TPeerIndexer = std::function<std::uint16_t(const TStreamable* peer)>;
    using TPeerFinder = std::function<TStreamable*(std::uint16_t index)>;

    void BeginPeerStore(TPeerIndexer indexer);
    void EndPeerStore();
    // Writes the index of `peer` in the innermost store scope; 0 for null, for
    // an object the scope does not know, or outside any scope.
    void PutPeerViewPtr(const TStreamable* peer);

    // `owner` is the group whose subviews are being read (see PeerLoadOwner).
    void BeginPeerLoad(TStreamable* owner);
    // Reads an index. The slot is set to null now; if the index is not 0, the
    // slot is filled in at EndPeerLoad with the object the group names for it
    // (null when there is none or it is not a T). The object holding the slot
    // must stay alive until EndPeerLoad of its scope.
    template <class T>
    void GetPeerViewPtr(T*& slot);
    // Resolves every reference read since the matching BeginPeerLoad and
    // closes that scope.
    void EndPeerLoad(const TPeerFinder& finder);
    // The group being loaded in the innermost scope, null outside any.
    TStreamable* PeerLoadOwner() const;

protected:
    // The byte channel of a concrete stream. These are called only while the
    // stream is in order; they report failure by calling Error. ReadData is
    // called only for counts that remain in the stream. Settle is called before
    // each of them.
    virtual void ReadData(void* buf, std::size_t count) = 0;
    virtual void WriteData(const void* buf, std::size_t count) = 0;
    virtual std::uint32_t Position() = 0;
    virtual std::uint32_t Size() = 0;
    virtual void SeekTo(std::uint32_t pos) = 0;
    virtual void TruncateHere() = 0;
    virtual void FlushData() {}

    // Windows: an object image is read and written a few bytes at a time, and a
    // call into the concrete stream for each would cost more than the bytes.
    // A concrete stream may open a get window on bytes of the stream at the
    // position, which reads then take, and a put window on room at the position,
    // which writes then fill. Settle must count what went through them (Got,
    // Put) into the position and close them; the stream calls it before any
    // call into the concrete stream and on an error, and a concrete stream calls
    // it in its own members that use the position. Only a stream in order has
    // windows open.
    void OpenGetWindow(const std::uint8_t* first, const std::uint8_t* last);
    void OpenPutWindow(std::uint8_t* first, std::uint8_t* last);
    void CloseWindows();
    bool HasOpenWindow() const { return getFirst != nullptr || putFirst != nullptr; }
    std::size_t GotThroughWindow() const { return static_cast<std::size_t>(getNext - getFirst); }
    std::size_t PutThroughWindow() const { return static_cast<std::size_t>(putNext - putFirst); }
    virtual void Settle() {}

private:
    void ReadOutsideWindow(void* buf, std::size_t count);
    void WriteOutsideWindow(const void* buf, std::size_t count);
    std::size_t GetWindowLeft() const { return static_cast<std::size_t>(getEnd - getNext); }
    std::size_t PutWindowLeft() const { return static_cast<std::size_t>(putEnd - putNext); }

    struct PeerFixup {
        std::uint16_t Index;
        std::function<void(TStreamable*)> Assign;
    };
    struct PeerLoadScope {
        TStreamable* Owner;
        std::vector<PeerFixup> Fixups;
    };

    std::uint16_t ReadPeerIndex();
    void AddPeerFixup(std::uint16_t index, std::function<void(TStreamable*)> assign);

    const std::uint8_t* getFirst = nullptr;
    const std::uint8_t* getNext = nullptr;
    const std::uint8_t* getEnd = nullptr;
    std::uint8_t* putFirst = nullptr;
    std::uint8_t* putNext = nullptr;
    std::uint8_t* putEnd = nullptr;
    std::vector<TPeerIndexer> peerStoreScopes;
    std::vector<PeerLoadScope> peerLoadScopes;
    int objectDepth = 0;
};

template <class T>
std::unique_ptr<T> TStream::GetAs() {
    std::unique_ptr<TStreamable> object = Get();
    if (!object) return nullptr;
    T* typed = CachedCast<T>(object.get());
    if (typed == nullptr) {
        Error(stGetError, object->StreamType());
        return nullptr;
    }
    object.release();
    return std::unique_ptr<T>(typed);
}

template <class T>
void TStream::GetPeerViewPtr(T*& slot) {
    slot = nullptr;
    std::uint16_t index = ReadPeerIndex();
    if (index == 0) return;
    T** target = &slot;
    AddPeerFixup(index, [target](TStreamable* peer) { *target = CachedCast<T>(peer); });
}

}  // namespace tv
