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

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The stream's byte form of numbers: least significant byte first.
namespace stream_bytes {

inline std::uint16_t Word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t DWord(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void PutWord(std::uint8_t* p, std::uint16_t value) {
    p[0] = static_cast<std::uint8_t>(value & 0xFF);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}
inline void PutDWord(std::uint8_t* p, std::uint32_t value) {
    PutWord(p, static_cast<std::uint16_t>(value & 0xFFFF));
    PutWord(p + 2, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace stream_bytes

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

    // Numbers are read and written straight through the windows when they hold enough
    // bytes: a desktop image is mostly numbers, a few bytes each.
    std::uint8_t ReadByte() {
        if (GetWindowLeft() >= 1) return *getNext++;
        std::uint8_t value = 0;
        ReadOutsideWindow(&value, 1);
        return value;
    }
    std::uint16_t ReadWord() {
        std::uint8_t bytes[2];
        return stream_bytes::Word(ReadNumber(bytes));
    }
    std::int16_t ReadInteger() { return static_cast<std::int16_t>(ReadWord()); }
    std::uint32_t ReadDWord() {
        std::uint8_t bytes[4];
        return stream_bytes::DWord(ReadNumber(bytes));
    }
    std::int32_t ReadLong() { return static_cast<std::int32_t>(ReadDWord()); }
    void WriteByte(std::uint8_t value) {
        if (PutWindowLeft() >= 1) {
            *putNext++ = value;
            return;
        }
        WriteOutsideWindow(&value, 1);
    }
    void WriteWord(std::uint16_t value) {
        std::uint8_t bytes[2];
        stream_bytes::PutWord(bytes, value);
        WriteNumber(bytes);
    }
    void WriteInteger(std::int16_t value) { WriteWord(static_cast<std::uint16_t>(value)); }
    void WriteDWord(std::uint32_t value) {
        std::uint8_t bytes[4];
        stream_bytes::PutDWord(bytes, value);
        WriteNumber(bytes);
    }
    void WriteLong(std::int32_t value) { WriteDWord(static_cast<std::uint32_t>(value)); }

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
    // closes that scope. finder(index) gives the object of a stored index (null
    // when there is none): TStreamable*(std::uint16_t).
    template <class Finder>
    void EndPeerLoad(Finder&& finder);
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
    friend class TRecordReader;
    friend class TRecordWriter;
    // Room for the next count bytes in the put window, taken; null when it has less.
    std::uint8_t* TakePutRoom(std::size_t count) {
        if (PutWindowLeft() < count) return nullptr;
        std::uint8_t* first = putNext;
        putNext += count;
        return first;
    }
    // The next count bytes of the get window, taken; null when the window holds fewer.
    const std::uint8_t* TakeFromWindow(std::size_t count) {
        if (GetWindowLeft() < count) return nullptr;
        const std::uint8_t* first = getNext;
        getNext += count;
        return first;
    }
    void ReadOutsideWindow(void* buf, std::size_t count);
    void WriteOutsideWindow(const void* buf, std::size_t count);
    // The N bytes of a number: in the get window when it holds them, else read into bytes.
    template <std::size_t N>
    const std::uint8_t* ReadNumber(std::uint8_t (&bytes)[N]) {
        if (const std::uint8_t* inWindow = TakeFromWindow(N)) return inWindow;
        ReadOutsideWindow(bytes, N);
        return bytes;
    }
    template <std::size_t N>
    void WriteNumber(const std::uint8_t (&bytes)[N]) {
        if (PutWindowLeft() >= N) {
            std::memcpy(putNext, bytes, N);
            putNext += N;
            return;
        }
        WriteOutsideWindow(bytes, N);
    }
    std::size_t GetWindowLeft() const { return static_cast<std::size_t>(getEnd - getNext); }
    std::size_t PutWindowLeft() const { return static_cast<std::size_t>(putEnd - putNext); }

    // A reference waiting for its group's end: the slot of a T*, with the cast that
    // fills it. Plain records in one list that every scope shares (a scope owns its tail),
    // so that reading thousands of groups allocates nothing for them.
    struct PeerFixup {
        std::uint16_t Index;
        void* Slot;
        void (*Assign)(void* slot, TStreamable* peer);
    };
    struct PeerLoadScope {
        TStreamable* Owner;
        std::size_t FirstFixup;
    };
    template <class T>
    static void AssignPeer(void* slot, TStreamable* peer) {
        *static_cast<T**>(slot) = CachedCast<T>(peer);
    }
    // Closes the innermost load scopes down to `depth`, dropping their references.
    void DropPeerLoadScopes(std::size_t depth) {
        if (peerLoadScopes.size() <= depth) return;
        peerFixups.resize(peerLoadScopes[depth].FirstFixup);
        peerLoadScopes.resize(depth);
    }

    const std::uint8_t* getFirst = nullptr;
    const std::uint8_t* getNext = nullptr;
    const std::uint8_t* getEnd = nullptr;
    std::uint8_t* putFirst = nullptr;
    std::uint8_t* putNext = nullptr;
    std::uint8_t* putEnd = nullptr;
    std::vector<TPeerIndexer> peerStoreScopes;
    std::vector<PeerLoadScope> peerLoadScopes;
    std::vector<PeerFixup> peerFixups;
    int objectDepth = 0;
};

// Reads the fixed fields of one record of `size` bytes, in the stream's byte form. When the get
// window holds the whole record it is taken at once and the fields come from there; otherwise
// each field is read through the stream, so that a record cut short keeps the fields before the
// cut, as single reads would. The fields read must add up to `size`.
class TRecordReader {
public:
    TRecordReader(TStream& s, std::size_t size)
        : stream(s), at(s.TakeFromWindow(size)), end(at == nullptr ? nullptr : at + size) {}
    TRecordReader(const TRecordReader&) = delete;
    TRecordReader& operator=(const TRecordReader&) = delete;
    ~TRecordReader() { assert(at == end); }

    std::uint8_t Byte() {
        if (at == nullptr) return stream.ReadByte();
        return *at++;
    }
    std::uint16_t Word() {
        if (at == nullptr) return stream.ReadWord();
        const std::uint16_t value = stream_bytes::Word(at);
        at += 2;
        return value;
    }
    std::int16_t Integer() { return static_cast<std::int16_t>(Word()); }
    std::uint32_t DWord() {
        if (at == nullptr) return stream.ReadDWord();
        const std::uint32_t value = stream_bytes::DWord(at);
        at += 4;
        return value;
    }
    std::int32_t Long() { return static_cast<std::int32_t>(DWord()); }
    void Bytes(void* buf, std::size_t count) {
        if (at == nullptr) {
            stream.Read(buf, count);
            return;
        }
        std::memcpy(buf, at, count);
        at += count;
    }

private:
    TStream& stream;
    const std::uint8_t* at;
    const std::uint8_t* const end;
};

// Writes the fixed fields of one record of `size` bytes, in the stream's byte form: straight
// into the put window when it has room for the whole record (one check for the record),
// otherwise field by field through the stream. The fields written must add up to `size`.
class TRecordWriter {
public:
    TRecordWriter(TStream& s, std::size_t size)
        : stream(s), at(s.TakePutRoom(size)), end(at == nullptr ? nullptr : at + size) {}
    TRecordWriter(const TRecordWriter&) = delete;
    TRecordWriter& operator=(const TRecordWriter&) = delete;
    ~TRecordWriter() { assert(at == end); }

    void Byte(std::uint8_t value) {
        if (at == nullptr) {
            stream.WriteByte(value);
            return;
        }
        *at++ = value;
    }
    void Word(std::uint16_t value) {
        if (at == nullptr) {
            stream.WriteWord(value);
            return;
        }
        stream_bytes::PutWord(at, value);
        at += 2;
    }
    void Integer(std::int16_t value) { Word(static_cast<std::uint16_t>(value)); }
    void DWord(std::uint32_t value) {
        if (at == nullptr) {
            stream.WriteDWord(value);
            return;
        }
        stream_bytes::PutDWord(at, value);
        at += 4;
    }
    void Long(std::int32_t value) { DWord(static_cast<std::uint32_t>(value)); }
    void Bytes(const void* buf, std::size_t count) {
        if (at == nullptr) {
            stream.Write(buf, count);
            return;
        }
        std::memcpy(at, buf, count);
        at += count;
    }

private:
    TStream& stream;
    std::uint8_t* at;
    std::uint8_t* const end;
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
    const std::uint16_t index = ReadWord();
    if (index == 0 || peerLoadScopes.empty()) return;
    peerFixups.push_back(PeerFixup{index, &slot, &AssignPeer<T>});
}

template <class Finder>
void TStream::EndPeerLoad(Finder&& finder) {
    if (peerLoadScopes.empty()) return;
    const std::size_t first = peerLoadScopes.back().FirstFixup;
    peerLoadScopes.pop_back();
    // After an error the objects a fixup would write into may have been dropped; their
    // links stay empty.
    if (Ok()) {
        for (std::size_t i = first; i < peerFixups.size(); ++i) {
            const PeerFixup fixup = peerFixups[i];
            fixup.Assign(fixup.Slot, finder(fixup.Index));
        }
    }
    peerFixups.resize(first);
}

}  // namespace tv
