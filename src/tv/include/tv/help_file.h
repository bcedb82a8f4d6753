#pragma once

// The help file: topics found by help context through an index.
//
// Byte form (numbers little-endian, as on every framework stream):
//   header   8 bytes "HELPFILE", the byte 1Ah, the format version byte (1),
//            then the position of the index (32 bits)
//   topics   anywhere after the header, each:
//              paragraph count (16 bits), then per paragraph: flags (byte, bit 0 set for
//              a flowing paragraph), text length (16 bits), the text (code page 437);
//              cross-reference count (16 bits), then per cross-reference: paragraph index,
//              offset in that paragraph, length, target help context (16 bits each)
//   index    entry count (16 bits), then per entry: help context (16 bits) and the
//            position of its topic (32 bits), in strictly ascending order of context;
//            several contexts may share one topic
//
// The reader trusts nothing: the signature and version are checked first, and every count,
// length and position is checked against the file before it is used, so a damaged file
// gives a status (or, for one damaged topic, the no-help topic) and never a crash.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tv/help_topic.h"
#include "tv/stream.h"

namespace tv {

inline constexpr std::array<uint8_t, 10> HelpFileSignature = {'H', 'E', 'L', 'P', 'F', 'I', 'L', 'E', 0x1A, 1};
// The signature and the index position.
constexpr uint32_t HelpFileHeaderSize = HelpFileSignature.size() + 4;
// Paragraph flags.
constexpr uint8_t hpWrap = 0x01;

// The topic shown for a context without one (a flowing text would lose its first blank).
inline constexpr std::string_view NoHelpText = "\n No help available in this context.";

// What was wrong with a file that could not be read (THelpFile::Problem).
enum class THelpFileProblem : uint8_t {
    None,
    Unreadable,    // the stream was in error from the start (missing file, ...)
    BadSignature,  // not a help file, or one of another format version
    BadIndex,      // the index lies outside the file, runs past its end or is out of order
};

struct THelpIndexEntry {
    uint16_t Context = 0;
    uint32_t Position = 0;
};

class THelpFile {
public:
    // Takes the stream (opened for reading) and reads the header and the index. When the
    // file is not a sound help file, the stream is left in error (stError, ErrorInfo the
    // problem) unless it already was, and every topic is the no-help topic.
    explicit THelpFile(std::unique_ptr<TStream> stream);
    THelpFile(const THelpFile&) = delete;
    THelpFile& operator=(const THelpFile&) = delete;
    ~THelpFile();

    // The stream's status: stOk when the file was read.
    int Status() const { return stream_->Status; }
    bool Ok() const { return stream_->Ok(); }
    THelpFileProblem Problem() const { return problem_; }
    const std::vector<THelpIndexEntry>& Index() const { return index_; }

    bool HasTopic(uint16_t context) const;
    // The topic of a context; the no-help topic when there is none or it is damaged.
    std::unique_ptr<THelpTopic> GetTopic(uint16_t context);
    // The topic that says no help is available.
    static std::unique_ptr<THelpTopic> InvalidTopic();

private:
    void ReadIndex();
    void Fail(THelpFileProblem problem);
    // Reads the topic at pos; null when it is damaged.
    std::unique_ptr<THelpTopic> ReadTopic(uint32_t pos);

    std::unique_ptr<TStream> stream_;
    std::vector<THelpIndexEntry> index_;
    THelpFileProblem problem_ = THelpFileProblem::None;
};

// A topic for the writer: the contexts that lead to it and its text.
struct THelpFileTopic {
    std::vector<uint16_t> Contexts;
    THelpTopic Topic;
};

// Writes a help file. Fails (false, nothing written) when a context appears twice, a
// topic has no context, there are more than 65535 index entries, paragraphs or
// cross-references in a topic, a paragraph is longer than 65535 bytes, or the image would
// not fit in 32-bit positions; the stream's own failures show in its Status.
bool WriteHelpFile(TStream& s, const std::vector<THelpFileTopic>& topics);

}  // namespace tv
