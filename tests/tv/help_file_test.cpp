/*
 * Checks how help files are written and read, above all that damaged files give a status and a
 * no-help text instead of a crash. SmallFile builds a valid image of two topics in memory; the
 * damage tests change bytes at known offsets and open the result through a THelpFile. Damage to
 * the header or the index refuses the whole file, while damage inside a topic affects only that
 * topic. The last tests read the sample file of the build, from memory and through a file stream
 * on the DOS machine.
 */
#include "tv/help_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "dos/machine.h"
#include "tv/buf_stream.h"
#include "tv/memory_stream.h"

namespace tv {
namespace {

using Bytes = std::vector<uint8_t>;

// SetWidth has to come before the lines are counted, since the wrapping depends on it.
std::vector<std::string> Lines(THelpTopic& topic, int width = 46) {
    topic.SetWidth(width);
    std::vector<std::string> lines;
    for (int i = 0; i < topic.NumLines(); ++i) lines.push_back(topic.GetLine(i));
    return lines;
}

// GetTopic answers with this text instead of null, so callers can show the result without a check.
const std::vector<std::string> NoHelpLines = {"", " No help available in this context."};

// Topic 1 ("Hello", a cross-reference to 2) at byte 14, topic 2 ("World") at byte 34, then
// the index: 1 and 7 lead to topic 1, 2 to topic 2.
Bytes SmallFile() {
    std::vector<THelpFileTopic> topics(2);
    // Given out of order on purpose: the written index must come out sorted by context as 1, 2, 7.
    topics[0].Contexts = {7, 1};
    topics[0].Topic.AddParagraph("Hello", true);
    topics[0].Topic.AddCrossRef(THelpCrossRef{2, 0, 0, 5});
    topics[1].Contexts = {2};
    topics[1].Topic.AddParagraph("World", false);
    TMemoryStream s;
    EXPECT_TRUE(WriteHelpFile(s, topics));
    return s.Data();
}
// The offsets follow from the layout. The header takes 14 bytes, the last 4 holding the index
// position. Topic 1 has a paragraph count (2), flags (1), text length (2), "Hello" (5), a
// reference count (2) and one reference of four words (8), 20 bytes in all, so topic 2 starts at
// 34. Without a reference that one takes 12 bytes, which puts the index at 46. Any change to
// SmallFile moves these values.
constexpr std::size_t IndexPosField = 10;
constexpr std::size_t Topic1 = 14;
constexpr std::size_t Topic2 = 34;
constexpr std::size_t IndexPos = 46;

// Stores the low byte first, as the file does. Both bytes must already exist; the vector isn't
// extended.
void PutWord(Bytes& b, std::size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void PutDWord(Bytes& b, std::size_t at, uint32_t v) {
    PutWord(b, at, static_cast<uint16_t>(v));
    PutWord(b, at + 2, static_cast<uint16_t>(v >> 16));
}

THelpFile Open(const Bytes& bytes) { return THelpFile(std::make_unique<TMemoryStream>(bytes)); }

TEST(HelpFileTest, WrittenFileReadsBack) {
    const Bytes bytes = SmallFile();
    // The index is a 2-byte count and three entries of 6 bytes, each a context word and a 4-byte
    // position: 46 + 2 + 18 = 66 bytes.
    ASSERT_EQ(bytes.size(), IndexPos + 2 + std::size_t{3} * 6);
    THelpFile file = Open(bytes);
    ASSERT_TRUE(file.Ok());
    EXPECT_EQ(file.Problem(), THelpFileProblem::None);
    ASSERT_EQ(file.Index().size(), 3u);
    EXPECT_EQ(file.Index()[0].Context, 1);
    EXPECT_EQ(file.Index()[0].Position, Topic1);
    EXPECT_EQ(file.Index()[1].Position, Topic2);
    EXPECT_EQ(file.Index()[2].Context, 7);

    std::unique_ptr<THelpTopic> hello = file.GetTopic(1);
    EXPECT_EQ(Lines(*hello), std::vector<std::string>{"Hello"});
    ASSERT_EQ(hello->NumCrossRefs(), 1);
    EXPECT_EQ(hello->CrossRefs()[0].Ref, 2);
    EXPECT_EQ(hello->CrossRefs()[0].Length, 5);
    // Contexts 1 and 7 share one position in the file, so both give the same text.
    EXPECT_EQ(Lines(*file.GetTopic(7)), std::vector<std::string>{"Hello"});
    std::unique_ptr<THelpTopic> world = file.GetTopic(2);
    EXPECT_FALSE(world->Paragraphs()[0].Wrap);
    // Topics can be read in any order and again.
    EXPECT_EQ(Lines(*file.GetTopic(1)), std::vector<std::string>{"Hello"});
}

TEST(HelpFileTest, ContextWithoutTopicGivesNoHelpText) {
    THelpFile file = Open(SmallFile());
    EXPECT_FALSE(file.HasTopic(3));
    EXPECT_TRUE(file.HasTopic(7));
    // An unknown context is an ordinary answer and no error: the file stays usable afterwards.
    EXPECT_EQ(Lines(*file.GetTopic(3)), NoHelpLines);
    EXPECT_EQ(file.GetTopic(3)->NumCrossRefs(), 0);
    EXPECT_TRUE(file.Ok());
}

TEST(HelpFileTest, WriterRefusesWhatTheFormatCannotHold) {
    TMemoryStream s;
    std::vector<THelpFileTopic> twice(2);
    // Three inputs are refused: a context claimed by two topics, a topic without any context, and
    // a paragraph of 70000 characters, whose length doesn't fit the 16-bit field (at most 65535).
    twice[0].Contexts = {5};
    twice[1].Contexts = {5};
    EXPECT_FALSE(WriteHelpFile(s, twice));
    std::vector<THelpFileTopic> unnamed(1);
    EXPECT_FALSE(WriteHelpFile(s, unnamed));
    std::vector<THelpFileTopic> huge(1);
    huge[0].Contexts = {1};
    huge[0].Topic.AddParagraph(std::string(70000, 'x'), true);
    EXPECT_FALSE(WriteHelpFile(s, huge));
    // A refusal must come before the first byte is written, so the stream is still empty after
    // three attempts.
    EXPECT_EQ(s.GetSize(), 0u);
}

// Damage edits the bytes of a valid image in place, and Problem is what the file as a whole should
// then report.
struct DamageCase {
    const char* Name;
    std::function<void(Bytes&)> Damage;
    THelpFileProblem Problem;
};

void PrintTo(const DamageCase& test, std::ostream* out) { *out << test.Name; }

class DamagedFileTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFileTest, IsRefusedWithAStatus) {
    Bytes bytes = SmallFile();
    GetParam().Damage(bytes);
    THelpFile file = Open(bytes);
    EXPECT_FALSE(file.Ok());
    EXPECT_EQ(file.Status(), stError);
    // Beyond the general stream status, the file names the kind of damage. No entry of a bad index
    // is kept, and GetTopic can still be called.
    EXPECT_EQ(file.Problem(), GetParam().Problem);
    EXPECT_TRUE(file.Index().empty());
    EXPECT_EQ(Lines(*file.GetTopic(1)), NoHelpLines);
}

// Positions must lie behind the 14-byte header and within the file. Cut to 14 bytes, the header
// still names an index at 46. Removing 3 of 66 bytes cuts into the last entry. A count of 65535
// would need 393210 bytes of entries where 18 exist. Changing the first context from 1 to 9 puts
// it ahead of 2 and breaks the ascending order.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    ::testing::Values(
        DamageCase{"BadSignature", [](Bytes& b) { b[0] = 'X'; }, THelpFileProblem::BadSignature},
        DamageCase{"OtherFormatVersion", [](Bytes& b) { b[9] = 2; }, THelpFileProblem::BadSignature},
        DamageCase{"ShorterThanTheHeader", [](Bytes& b) { b.resize(8); }, THelpFileProblem::BadSignature},
        DamageCase{"EmptyFile", [](Bytes& b) { b.clear(); }, THelpFileProblem::BadSignature},
        DamageCase{"HeaderOnly", [](Bytes& b) { b.resize(14); }, THelpFileProblem::BadIndex},
        DamageCase{"IndexPastTheEnd", [](Bytes& b) { PutDWord(b, IndexPosField, 0xFFFFFFF0u); },
                   THelpFileProblem::BadIndex},
        DamageCase{"IndexInsideTheHeader", [](Bytes& b) { PutDWord(b, IndexPosField, 3); }, THelpFileProblem::BadIndex},
        DamageCase{"TruncatedIndex", [](Bytes& b) { b.resize(b.size() - 3); }, THelpFileProblem::BadIndex},
        DamageCase{"HugeIndexCount", [](Bytes& b) { PutWord(b, IndexPos, 0xFFFF); }, THelpFileProblem::BadIndex},
        DamageCase{"IndexOutOfOrder", [](Bytes& b) { PutWord(b, IndexPos + 2, 9); }, THelpFileProblem::BadIndex},
        DamageCase{"TopicPastTheEnd", [](Bytes& b) { PutDWord(b, IndexPos + 4, 0x7FFFFFFFu); },
                   THelpFileProblem::BadIndex},
        DamageCase{"TopicInsideTheHeader", [](Bytes& b) { PutDWord(b, IndexPos + 4, 2); }, THelpFileProblem::BadIndex}),
    [](const auto& c) { return std::string(c.param.Name); });

class DamagedTopicTest : public ::testing::TestWithParam<DamageCase> {};

// One damaged topic gives the no-help text; the file and its other topics stay usable.
TEST_P(DamagedTopicTest, GivesNoHelpAndSparesTheOthers) {
    Bytes bytes = SmallFile();
    GetParam().Damage(bytes);
    THelpFile file = Open(bytes);
    // Opening succeeds although topic 1 is damaged: its contents are judged only when it is read.
    ASSERT_TRUE(file.Ok());
    EXPECT_EQ(Lines(*file.GetTopic(1)), NoHelpLines);
    // Reading the damaged topic must not leave the file in an error state, or topic 2 would be
    // lost too.
    EXPECT_TRUE(file.Ok());
    EXPECT_EQ(Lines(*file.GetTopic(2)), std::vector<std::string>{"World"});
}

// Offsets count from the start of topic 1: paragraph count at 0, flags at 2, text length at 3,
// reference count at 10, then the reference's paragraph at 12, offset at 14 and length at 16. A
// reference of length 5 moved to offset 4 would end at 9, past the 5 characters of "Hello".
// Paragraph 1 doesn't exist, as numbering starts at 0 and there is just one.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTopicTest,
    ::testing::Values(
        DamageCase{"HugeParagraphCount", [](Bytes& b) { PutWord(b, Topic1, 0xFFFF); }, THelpFileProblem::None},
        DamageCase{"ParagraphPastTheEnd", [](Bytes& b) { PutWord(b, Topic1 + 3, 0xFFFF); }, THelpFileProblem::None},
        DamageCase{"UnknownParagraphFlags", [](Bytes& b) { b[Topic1 + 2] = 0x81; }, THelpFileProblem::None},
        DamageCase{"HugeCrossRefCount", [](Bytes& b) { PutWord(b, Topic1 + 10, 0xFFFF); }, THelpFileProblem::None},
        DamageCase{"CrossRefToNoParagraph", [](Bytes& b) { PutWord(b, Topic1 + 12, 1); }, THelpFileProblem::None},
        DamageCase{"CrossRefPastItsParagraph", [](Bytes& b) { PutWord(b, Topic1 + 14, 4); }, THelpFileProblem::None},
        DamageCase{"EmptyCrossRef", [](Bytes& b) { PutWord(b, Topic1 + 16, 0); }, THelpFileProblem::None}),
    [](const auto& c) { return std::string(c.param.Name); });

TEST(HelpFileTest, EveryTruncationIsHandled) {
    const Bytes whole = SmallFile();
    // The index stands at the end of the file, so any cut from 0 to 65 bytes damages it or the
    // header and the file can't be accepted.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        Bytes bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        THelpFile file = Open(bytes);
        EXPECT_FALSE(file.Ok()) << size;
        EXPECT_EQ(Lines(*file.GetTopic(1)), NoHelpLines) << size;
    }
}

TEST(HelpFileTest, StreamInErrorIsUnreadable) {
    // Without a stream the file reports an initialization error, and GetTopic still has its
    // no-help answer.
    THelpFile none(nullptr);
    EXPECT_EQ(none.Status(), stInitError);
    EXPECT_EQ(none.Problem(), THelpFileProblem::Unreadable);
    EXPECT_EQ(Lines(*none.GetTopic(1)), NoHelpLines);
}

Bytes HostFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes unchanged. A file that can't be opened gives an empty result,
    // which THelpFile then refuses.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sample help file compiled by the build.
TEST(HelpFileTest, SampleFileFromTheBuild) {
    THelpFile file = Open(HostFile(KELVA_SAMPLE_HELP));
    ASSERT_TRUE(file.Ok());
    for (uint16_t context : {1, 2, 3, 100}) EXPECT_TRUE(file.HasTopic(context)) << context;
    std::unique_ptr<THelpTopic> contents = file.GetTopic(100);
    // An ASSERT, since the next lines index the first two references.
    ASSERT_GE(contents->NumCrossRefs(), 2);
    EXPECT_EQ(contents->CrossRefs()[0].Ref, 2);
    EXPECT_EQ(contents->CrossRefs()[1].Ref, 3);
    EXPECT_EQ(Lines(*contents)[0], "Welcome to the sample help. This first");
}

// The way the program opens it: a read-only buffered stream on the DOS machine.
TEST(HelpFileTest, ReadsThroughABufferedFileStream) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "kelva-tvhelp-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // Resolves symbolic links in the temporary path, so the machine gets folders in their final
    // form.
    const fs::path root = fs::canonical(pattern);
    // This folder is the machine's drive C:, so the file copied into it is opened below as
    // C:\KHELP.HLP.
    const fs::path driveC = root / "machine" / "drive_c";
    fs::create_directories(driveC);
    fs::copy_file(KELVA_SAMPLE_HELP, driveC / "KHELP.HLP");
    dos::MachineOptions options;
    options.Folder = (root / "machine").string();
    options.WorkingDirectory = driveC.string();
    options.ExecutablePath = (root / "kelva").string();
    std::string message;
    std::unique_ptr<dos::Machine> machine = dos::Machine::Start(options, message);
    ASSERT_NE(machine, nullptr) << message;
    {
        // The streams refer to the machine, so the inner block ends their life before
        // machine.reset().
        THelpFile file(std::make_unique<TBufStream>(*machine, "C:\\KHELP.HLP", stOpenRead, 128));
        EXPECT_TRUE(file.Ok());
        EXPECT_EQ(file.GetTopic(3)->NumCrossRefs(), 1);
        THelpFile missing(std::make_unique<TBufStream>(*machine, "C:\\NONE.HLP", stOpenRead, 128));
        // A file that doesn't exist shows up as a stream that failed to open, and so as unreadable
        // rather than as a bad signature.
        EXPECT_EQ(missing.Status(), stInitError);
        EXPECT_EQ(missing.Problem(), THelpFileProblem::Unreadable);
    }
    machine.reset();
    std::error_code ignored;
    // Runs after the machine is gone, and the error code keeps a failed removal from throwing.
    fs::remove_all(root, ignored);
}

}  // namespace
}  // namespace tv
