/*
 * Moves bytes, strings and whole objects between callers and a storage that answers through
 * Position, Size, SeekTo, ReadData and WriteData. Small transfers are copied from or to an open
 * memory window; the rest calls Settle first, so that the storage's position and size are current,
 * and then goes to the storage. The first error sticks: it closes the windows, and until Reset
 * later transfers move nothing and reads give zeros or empty strings. Put writes an object as its
 * type number and contents, and Get finds the registered builder by that number.
 */
#include "tv/stream.h"

#include <algorithm>
#include <cstring>

namespace tv {

void TStream::Error(int code, int info) {
    // The first error is kept; later ones, often only its consequences, do not overwrite it.
    if (Status != stOk) return;
    // What went through the windows counts; from now on nothing does.
    Settle();
    // Read and Write do not test the status on their window path, so the windows must be empty
    // once an error is set.
    CloseWindows();
    Status = code;
    ErrorInfo = info;
}

void TStream::Reset() {
    Status = stOk;
    ErrorInfo = 0;
}

void TStream::OpenGetWindow(const std::uint8_t* first, const std::uint8_t* last) {
    if (!Ok() || first == nullptr || last <= first) return;
    getFirst = first;
    getNext = first;
    getEnd = last;
}

void TStream::OpenPutWindow(std::uint8_t* first, std::uint8_t* last) {
    if (!Ok() || first == nullptr || last <= first) return;
    putFirst = first;
    putNext = first;
    putEnd = last;
}

void TStream::CloseWindows() {
    getFirst = getNext = getEnd = nullptr;
    putFirst = putNext = putEnd = nullptr;
}

void TStream::Read(void* buf, std::size_t count) {
    if (count == 0) return;
    if (count <= GetWindowLeft()) {
        std::memcpy(buf, getNext, count);
        getNext += count;
        return;
    }
    ReadOutsideWindow(buf, count);
}

void TStream::ReadOutsideWindow(void* buf, std::size_t count) {
    // A read is all or nothing: asking for 4 bytes with 3 left consumes none, sets stReadError and
    // hands back four zero bytes.
    if (Ok() && count > Remaining()) Error(stReadError, 0);
    if (Ok()) {
        Settle();
        ReadData(buf, count);
    }
    if (!Ok()) std::memset(buf, 0, count);
}

void TStream::Write(const void* buf, std::size_t count) {
    if (count == 0) return;
    if (count <= PutWindowLeft()) {
        std::memcpy(putNext, buf, count);
        putNext += count;
        return;
    }
    WriteOutsideWindow(buf, count);
}

void TStream::WriteOutsideWindow(const void* buf, std::size_t count) {
    if (!Ok()) return;
    Settle();
    WriteData(buf, count);
}

std::uint32_t TStream::GetPos() {
    if (!Ok()) return 0;
    Settle();
    return Position();
}

std::uint32_t TStream::GetSize() {
    if (!Ok()) return 0;
    Settle();
    return Size();
}

std::uint32_t TStream::Remaining() {
    if (!Ok()) return 0;
    Settle();
    std::uint32_t pos = Position();
    std::uint32_t size = Size();
    // A position beyond the end counts as nothing left; the plain unsigned difference would wrap
    // to a huge number.
    return size > pos ? size - pos : 0;
}

void TStream::Seek(std::uint32_t pos) {
    if (!Ok()) return;
    Settle();
    // Seeking to exactly Size() is allowed; it is the place to append.
    if (pos > Size()) {
        Error(stError, 0);
        return;
    }
    SeekTo(pos);
}

void TStream::Truncate() {
    if (!Ok()) return;
    Settle();
    TruncateHere();
}

void TStream::Flush() {
    if (!Ok()) return;
    Settle();
    FlushData();
}

std::string TStream::ReadStr() {
    std::size_t length = ReadByte();
    return ReadChars(length);
}

std::string TStream::ReadStr(std::size_t maxLen) {
    std::string text = ReadStr();
    // The cut comes after the whole string was read, so the stream stands behind it whatever
    // maxLen is.
    if (text.size() > maxLen) text.resize(maxLen);
    return text;
}

void TStream::WriteStr(std::string_view text) {
    std::size_t length = std::min(text.size(), MaxStreamStr);
    WriteByte(static_cast<std::uint8_t>(length));
    Write(text.data(), length);
}

std::string TStream::ReadFixedStr(std::size_t capacity) {
    // The field takes 1 + capacity bytes whatever the text's length. With capacity 10 and a length
    // byte of 3, eleven bytes are read and three characters returned; a length byte above 10
    // counts as 10.
    std::size_t length = ReadByte();
    std::string field = ReadChars(capacity);
    if (!Ok()) return {};
    field.resize(std::min(length, capacity));
    return field;
}

void TStream::WriteFixedStr(std::string_view text, std::size_t capacity) {
    std::size_t length = std::min({text.size(), capacity, MaxStreamStr});
    WriteByte(static_cast<std::uint8_t>(length));
    Write(text.data(), length);
    static constexpr std::uint8_t zeros[64] = {};
    // Pads to the full capacity in pieces of at most 64 bytes: capacity 80 with 5 characters
    // leaves 75, written as 64 and 11.
    for (std::size_t left = capacity - length; left > 0;) {
        std::size_t chunk = std::min(left, sizeof zeros);
        Write(zeros, chunk);
        left -= chunk;
    }
}

std::string TStream::ReadChars(std::size_t count) {
    if (count == 0) return {};
    if (count <= GetWindowLeft()) {
        std::string text(reinterpret_cast<const char*>(getNext), count);
        getNext += count;
        return text;
    }
    // Checked before the string is allocated, so a wrong count cannot ask for more memory than the
    // stream has bytes.
    if (count > Remaining()) {
        Error(stReadError, 0);
        return {};
    }
    std::string text(count, '\0');
    Read(text.data(), count);
    if (!Ok()) return {};
    return text;
}

void TStream::Skip(std::size_t count) {
    if (count == 0 || !Ok()) return;
    if (count <= GetWindowLeft()) {
        getNext += count;
        return;
    }
    if (count > Remaining()) {
        Error(stReadError, 0);
        return;
    }
    // Remaining has just settled the windows, so Position is current. The count is no larger than
    // its 32-bit result, so the cast loses nothing and the target stays within the size.
    SeekTo(Position() + static_cast<std::uint32_t>(count));
}

void TStream::Put(const TStreamable* object) {
    if (!Ok()) return;
    if (object == nullptr) {
        WriteWord(0);
        return;
    }
    std::uint16_t type = object->StreamType();
    // A type that Get could not build is refused before its number is written, so the stream gains
    // nothing from it.
    if (type == 0 || FindBuilder(type) == nullptr) {
        Error(stPutError, type);
        return;
    }
    WriteWord(type);
    object->Store(*this);
}

std::unique_ptr<TStreamable> TStream::Get() {
    if (!Ok()) return nullptr;
    std::uint16_t type = ReadWord();
    // Type 0 is a stored null and leaves the stream Ok; callers tell it from a failure by the
    // status, as both return nullptr.
    if (!Ok() || type == 0) return nullptr;
    TStreamableBuilder builder = FindBuilder(type);
    // Builders may call Get for the objects inside theirs, so the depth limit bounds the recursion
    // on nested input.
    if (builder == nullptr || objectDepth >= MaxObjectDepth) {
        Error(stGetError, type);
        return nullptr;
    }
    // A builder that fails half-way may leave its group's scopes open; close
    // them so that the enclosing group's references stay its own.
    std::size_t storeScopes = peerStoreScopes.size();
    std::size_t loadScopes = peerLoadScopes.size();
    ++objectDepth;
    std::unique_ptr<TStreamable> object = builder(*this);
    --objectDepth;
    if (peerStoreScopes.size() > storeScopes) peerStoreScopes.resize(storeScopes);
    DropPeerLoadScopes(loadScopes);
    return object;
}

void TStream::BeginPeerStore(TPeerIndexer indexer) { peerStoreScopes.push_back(std::move(indexer)); }

void TStream::EndPeerStore() {
    if (!peerStoreScopes.empty()) peerStoreScopes.pop_back();
}

void TStream::PutPeerViewPtr(const TStreamable* peer) {
    // Index 0 stands for no peer; it is also written when no scope is open or the innermost one
    // has no indexer.
    std::uint16_t index = 0;
    if (peer != nullptr && !peerStoreScopes.empty() && peerStoreScopes.back()) {
        index = peerStoreScopes.back()(peer);
    }
    WriteWord(index);
}

// The current number of fixups marks where this scope's own begin.
void TStream::BeginPeerLoad(TStreamable* owner) { peerLoadScopes.push_back(PeerLoadScope{owner, peerFixups.size()}); }

TStreamable* TStream::PeerLoadOwner() const { return peerLoadScopes.empty() ? nullptr : peerLoadScopes.back().Owner; }

}  // namespace tv
