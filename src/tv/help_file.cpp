/*
 * Loads and writes help files, in which a signature and the position of the index come first, then
 * the topics, then an index from context numbers to topic positions. Construction checks the
 * header and reads the whole index into memory; a topic is read from the stream only when it is
 * asked for. A bad header or index leaves the index empty, so that lookups give the placeholder
 * topic, while a damaged topic affects only its own lookup. Writing goes the other way: everything
 * is checked, built in memory, and only then passed to the target stream.
 */
#include "tv/help_file.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <set>
#include <utility>

#include "tv/memory_stream.h"

namespace tv {

namespace {

// Fewest bytes a paragraph, a cross-reference and an index entry take in the file.
constexpr uint32_t MinParagraphSize = 1 + 2;
constexpr uint32_t CrossRefSize = 4 * 2;
constexpr uint32_t IndexEntrySize = 2 + 4;
// Counts and text lengths are stored in two bytes, so 65535 is the largest value that can be
// written.
constexpr std::size_t MaxCount = std::numeric_limits<uint16_t>::max();

}  // namespace

// A null stream is replaced by an empty memory stream in the error state, so the other methods can
// use stream_ without a null test.
THelpFile::THelpFile(std::unique_ptr<TStream> stream) : stream_(std::move(stream)) {
    if (stream_ == nullptr) {
        stream_ = std::make_unique<TMemoryStream>();
        stream_->Error(stInitError, 0);
    }
    if (!stream_->Ok()) {
        problem_ = THelpFileProblem::Unreadable;
        return;
    }
    ReadIndex();
}

THelpFile::~THelpFile() = default;

// Emptying the index keeps entries of a half-read file from being found. If the stream still
// works, the given problem is recorded and also raised on the stream. If the stream itself has
// failed, the caller's reason is ignored and Unreadable is recorded, unless a problem was noted
// before.
void THelpFile::Fail(THelpFileProblem problem) {
    index_.clear();
    if (stream_->Ok()) {
        problem_ = problem;
        stream_->Error(stError, static_cast<int>(problem));
    } else if (problem_ == THelpFileProblem::None) {
        problem_ = THelpFileProblem::Unreadable;
    }
}

void THelpFile::ReadIndex() {
    TStream& s = *stream_;
    const uint32_t size = s.GetSize();
    if (size < HelpFileHeaderSize) return Fail(THelpFileProblem::BadSignature);
    s.Seek(0);
    std::array<uint8_t, HelpFileSignature.size()> signature{};
    s.Read(signature.data(), signature.size());
    if (!s.Ok()) return Fail(THelpFileProblem::Unreadable);
    if (signature != HelpFileSignature) return Fail(THelpFileProblem::BadSignature);

    const uint32_t indexPos = s.ReadDWord();
    if (!s.Ok()) return Fail(THelpFileProblem::Unreadable);
    // The position must lie behind the header and leave room for the two-byte count. Testing
    // against size first matters, because the unsigned subtraction would wrap round for a position
    // past the end.
    if (indexPos < HelpFileHeaderSize || indexPos > size || size - indexPos < 2)
        return Fail(THelpFileProblem::BadIndex);
    s.Seek(indexPos);
    const uint16_t count = s.ReadWord();
    if (!s.Ok()) return Fail(THelpFileProblem::Unreadable);
    // A count that the rest of the file cannot hold is refused before memory is reserved for it:
    // 100 entries need 600 bytes.
    if (static_cast<uint64_t>(count) * IndexEntrySize > s.Remaining()) return Fail(THelpFileProblem::BadIndex);

    index_.reserve(count);
    for (uint16_t i = 0; i < count; ++i) {
        THelpIndexEntry entry;
        entry.Context = s.ReadWord();
        entry.Position = s.ReadDWord();
        // Contexts must strictly rise, which also rules out duplicates; the binary searches in
        // HasTopic and GetTopic rely on it. Positions need no order, and several contexts may
        // share one.
        const bool inOrder = index_.empty() || entry.Context > index_.back().Context;
        if (!inOrder || entry.Position < HelpFileHeaderSize || entry.Position >= size)
            return Fail(THelpFileProblem::BadIndex);
        index_.push_back(entry);
    }
    // The reads in the loop are not checked one by one, so a stream failure among the last entries
    // is caught here.
    if (!s.Ok()) Fail(THelpFileProblem::Unreadable);
}

// Looks only in the index, so a topic reported here can still turn out damaged when GetTopic reads
// it.
bool THelpFile::HasTopic(uint16_t context) const {
    return std::binary_search(index_.begin(), index_.end(), THelpIndexEntry{context, 0},
                              [](const THelpIndexEntry& a, const THelpIndexEntry& b) { return a.Context < b.Context; });
}

// The result is never null: a file in error, an unknown context and a damaged topic all give the
// placeholder.
std::unique_ptr<THelpTopic> THelpFile::GetTopic(uint16_t context) {
    if (!Ok()) return InvalidTopic();
    auto it = std::lower_bound(index_.begin(), index_.end(), context,
                               [](const THelpIndexEntry& e, uint16_t c) { return e.Context < c; });
    if (it == index_.end() || it->Context != context) return InvalidTopic();
    std::unique_ptr<THelpTopic> topic = ReadTopic(it->Position);
    // The move is needed because topic is an lvalue inside the conditional expression, and a
    // unique_ptr cannot be copied.
    return topic != nullptr ? std::move(topic) : InvalidTopic();
}

// Returns null for a damaged topic. Once sound turns false the remaining steps are skipped, and
// the stream error, if there is one, is dealt with at the end.
std::unique_ptr<THelpTopic> THelpFile::ReadTopic(uint32_t pos) {
    TStream& s = *stream_;
    auto topic = std::make_unique<THelpTopic>();
    bool sound = pos < s.GetSize();
    if (sound) {
        s.Seek(pos);
        const uint16_t paragraphs = s.ReadWord();
        // Even empty paragraphs take three bytes, so a count of 10 needs at least 30 more bytes.
        // An impossible count is refused before the loop starts.
        sound = static_cast<uint64_t>(paragraphs) * MinParagraphSize <= s.Remaining();
        for (uint16_t i = 0; sound && i < paragraphs; ++i) {
            const uint8_t flags = s.ReadByte();
            const uint16_t length = s.ReadWord();
            // Flag bits other than hpWrap mark the topic as damaged. The length is checked before
            // ReadChars, so no text is requested beyond the end of the file.
            sound = (flags & ~hpWrap) == 0 && length <= s.Remaining();
            if (sound) topic->AddParagraph(s.ReadChars(length), (flags & hpWrap) != 0);
        }
    }
    if (sound) {
        const uint16_t refs = s.ReadWord();
        sound = static_cast<uint64_t>(refs) * CrossRefSize <= s.Remaining();
        for (uint16_t i = 0; sound && i < refs; ++i) {
            THelpCrossRef ref;
            ref.Paragraph = s.ReadWord();
            ref.Offset = s.ReadWord();
            ref.Length = s.ReadWord();
            ref.Ref = s.ReadWord();
            // AddCrossRef checks the reference against the text it points into, which is why the
            // paragraphs have to be added first.
            sound = topic->AddCrossRef(ref);
        }
    }
    if (sound && s.Ok()) return topic;
    // One damaged topic must not spoil the others: the file was sound before this read.
    s.Reset();
    return nullptr;
}

std::unique_ptr<THelpTopic> THelpFile::InvalidTopic() {
    auto topic = std::make_unique<THelpTopic>();
    topic->AddParagraph(std::string(NoHelpText), false);
    return topic;
}

namespace {

// Must match the order and field sizes in ReadTopic. The casts to 16 bits lose nothing because
// TopicSize has already limited the counts and text lengths, and AddCrossRef keeps references
// within their text.
void WriteTopic(TStream& s, const THelpTopic& topic) {
    s.WriteWord(static_cast<uint16_t>(topic.Paragraphs().size()));
    for (const THelpParagraph& p : topic.Paragraphs()) {
        s.WriteByte(p.Wrap ? hpWrap : 0);
        s.WriteWord(static_cast<uint16_t>(p.Text.size()));
        s.Write(p.Text.data(), p.Text.size());
    }
    s.WriteWord(static_cast<uint16_t>(topic.CrossRefs().size()));
    for (const THelpCrossRef& ref : topic.CrossRefs()) {
        s.WriteWord(static_cast<uint16_t>(ref.Paragraph));
        s.WriteWord(static_cast<uint16_t>(ref.Offset));
        s.WriteWord(static_cast<uint16_t>(ref.Length));
        s.WriteWord(ref.Ref);
    }
}

// Bytes the topic takes in the file, or 0 when it cannot be written.
uint64_t TopicSize(const THelpTopic& topic) {
    if (topic.Paragraphs().size() > MaxCount || topic.CrossRefs().size() > MaxCount) return 0;
    // The two counts alone take 4 bytes, so a size of 0 is free to mean failure. One paragraph of
    // 3 characters with one reference takes 4 + 8 + 3 + 3 = 18 bytes.
    uint64_t size = 2 + 2 + static_cast<uint64_t>(topic.CrossRefs().size()) * CrossRefSize;
    for (const THelpParagraph& p : topic.Paragraphs()) {
        if (p.Text.size() > MaxCount) return 0;
        size += MinParagraphSize + p.Text.size();
    }
    return size;
}

}  // namespace

// Returns false, with nothing written to s, when a topic has no context, a context is used twice
// or something is too large for its field.
bool WriteHelpFile(TStream& s, const std::vector<THelpFileTopic>& topics) {
    std::set<uint16_t> contexts;
    uint64_t size = HelpFileHeaderSize + 2;
    for (const THelpFileTopic& t : topics) {
        if (t.Contexts.empty()) return false;
        for (uint16_t c : t.Contexts)
            if (!contexts.insert(c).second) return false;
        const uint64_t topicSize = TopicSize(t.Topic);
        if (topicSize == 0) return false;
        size += topicSize + t.Contexts.size() * IndexEntrySize;
    }
    // The set can hold all 65536 context values, one more than the two-byte count can express.
    if (contexts.size() > MaxCount || size > std::numeric_limits<uint32_t>::max()) return false;

    TMemoryStream image;
    image.Write(HelpFileSignature.data(), HelpFileSignature.size());
    image.WriteDWord(0);  // the index position, filled in below
    std::vector<THelpIndexEntry> index;
    for (const THelpFileTopic& t : topics) {
        const uint32_t pos = image.GetPos();
        // Each context of a topic gets its own index entry with the same position, so the topic is
        // stored once.
        for (uint16_t c : t.Contexts) index.push_back(THelpIndexEntry{c, pos});
        WriteTopic(image, t.Topic);
    }
    // ReadIndex refuses an index that is out of order.
    std::sort(index.begin(), index.end(),
              [](const THelpIndexEntry& a, const THelpIndexEntry& b) { return a.Context < b.Context; });
    const uint32_t indexPos = image.GetPos();
    image.WriteWord(static_cast<uint16_t>(index.size()));
    for (const THelpIndexEntry& e : index) {
        image.WriteWord(e.Context);
        image.WriteDWord(e.Position);
    }
    // Goes back to the zero written after the signature, since the index position is known only
    // once the topics are in place.
    image.Seek(HelpFileSignature.size());
    image.WriteDWord(indexPos);
    if (!image.Ok()) return false;
    s.Write(image.Data().data(), image.Data().size());
    return true;
}

}  // namespace tv
