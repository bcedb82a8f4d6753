/*
 * Checks file-backed streams against a memory stream, a byte model and the file as the host sees
 * it. The fixture starts a DOS machine in a new temporary folder for each test, so C:\SAMPLE.DAT
 * and the host file in drive_c are two views of the same bytes, and tests write through one and
 * check through the other. Data written to a TBufStream can wait in its buffer, so the stream is
 * closed or destroyed before the host file is compared. A TSaveStream leaves the old file as it is
 * until Commit succeeds.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dos/machine.h"
#include "stream_model.h"
#include "tv/buf_stream.h"
#include "tv/dialog.h"
#include "tv/frame.h"
#include "tv/memory_stream.h"
#include "tv/save_stream.h"
#include "tv/scroll_bar.h"
#include "tv/string_collection.h"
#include "tv/window.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// A DOS machine in a temporary folder; drive C: is its drive_c folder.
class BufStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kelva-tvstream-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so the pattern must be a string
        // that can be changed.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // The temporary path may contain symbolic links; resolving them gives the machine the real
        // folder.
        Root = fs::canonical(pattern);
        DriveC = Root / "machine" / "drive_c";
        // The folder is also the machine's working directory, so it has to exist before Start.
        fs::create_directories(DriveC);
        dos::MachineOptions options;
        options.Folder = (Root / "machine").string();
        options.WorkingDirectory = DriveC.string();
        options.ExecutablePath = (Root / "kelva").string();
        std::string message;
        Machine = dos::Machine::Start(options, message);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null machine.
        ASSERT_NE(Machine, nullptr) << message;
        // WriteSample stores a TStringCollection as an object, and reading it back by type needs
        // the type registered first.
        RegisterCollections();
    }
    void TearDown() override {
        // The machine goes first, while its folder still exists.
        Machine.reset();
        std::error_code ignored;
        // Removing the entries needs write access to the folder. The error_code forms keep a
        // failed cleanup from throwing out of TearDown.
        fs::permissions(Root, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(Root, ignored);
    }

    // A file that can't be opened gives an empty string, so a missing file and an empty one look
    // alike here.
    std::string HostFile(const char* name) const {
        std::ifstream in(DriveC / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the whole content. The stream closes on return, so the bytes are in the file before
    // the next step.
    void PutHostFile(const char* name, const std::string& text) const {
        std::ofstream out(DriveC / name, std::ios::binary | std::ios::trunc);
        out << text;
    }

    fs::path Root;
    fs::path DriveC;
    std::unique_ptr<dos::Machine> Machine;
};

// Enough mixed data to cross many 64-byte buffer boundaries.
void WriteSample(TStream& s) {
    TStringCollection names(4, 4);
    for (int i = 0; i < 40; ++i) names.InsertString("name" + std::to_string(i * 7));
    // A round writes 8 + i bytes: 1 for the byte, 2 for the word, 4 for the long, 1 for the string
    // length and i characters. The 50 rounds come to 1625 bytes, and because the record size keeps
    // changing, the buffer edges fall in different fields.
    for (int i = 0; i < 50; ++i) {
        s.WriteByte(static_cast<std::uint8_t>(i));
        s.WriteWord(static_cast<std::uint16_t>(i * 1000));
        s.WriteLong(-i * 100000);
        s.WriteStr(std::string(static_cast<std::size_t>(i), static_cast<char>('a' + i % 26)));
    }
    s.Put(&names);
    // One write of 5000 bytes is longer than either buffer size used in the tests, 64 and 2048, so
    // a single call has to span several buffers.
    std::string big(5000, 'Q');
    s.Write(big.data(), big.size());
}

// Must read in exactly the order WriteSample writes, since the plain values carry no type marks.
// An ASSERT leaves this function only, not the calling test.
void CheckSample(TStream& s) {
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(s.ReadByte(), i);
        ASSERT_EQ(s.ReadWord(), static_cast<std::uint16_t>(i * 1000));
        ASSERT_EQ(s.ReadLong(), -i * 100000);
        ASSERT_EQ(s.ReadStr(), std::string(static_cast<std::size_t>(i), static_cast<char>('a' + i % 26)));
    }
    auto names = s.GetAs<TStringCollection>();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->Count(), 40);
    EXPECT_EQ(s.ReadChars(5000), std::string(5000, 'Q'));
    EXPECT_EQ(s.Status, stOk);
    // Nothing left over proves that the reads used up all the bytes written.
    EXPECT_EQ(s.Remaining(), 0u);
}

TEST_F(BufStreamTest, FileHoldsTheSameBytesAsMemoryAndReadsBack) {
    TMemoryStream expected;
    WriteSample(expected);
    {
        TBufStream out(*Machine, "C:\\SAMPLE.DAT", stCreate, 64);
        ASSERT_EQ(out.Status, stOk);
        WriteSample(out);
        out.Close();
        EXPECT_EQ(out.Status, stOk);
    }
    const auto& bytes = expected.Data();
    EXPECT_EQ(HostFile("SAMPLE.DAT"), std::string(bytes.begin(), bytes.end()));

    // The buffer size must not show in the file: what was written through 64 bytes reads back
    // through 2048 as well. The lower-case path has to find the same file, as DOS names ignore
    // case.
    for (std::size_t bufSize : {std::size_t{64}, std::size_t{2048}}) {
        TBufStream in(*Machine, "c:\\sample.dat", stOpenRead, bufSize);
        ASSERT_EQ(in.Status, stOk);
        EXPECT_EQ(in.GetSize(), bytes.size());
        CheckSample(in);
    }
}

// View images are read and written a record at a time through the buffer's window; records
// that straddle the edge of a 64-byte buffer must give the same bytes and fields.
TEST_F(BufStreamTest, WindowImagesAcrossBufferEdgesMatchMemoryAndReadBack) {
    RegisterWindows();
    // Gives an equal window for the same i, so the reading loop can build the original again for
    // comparison instead of keeping it.
    auto sample = [](int i) {
        auto window = std::make_unique<TWindow>(TRect(i, 1, 40 + i, 12), "Window " + std::to_string(i), 3);
        window->StandardScrollBar(sbVertical)->SetParams(i, -i, 100 + i, 7, 1);
        window->StandardScrollBar(sbHorizontal)->SetParams(-i, -50, 50, 3, 2);
        window->ZoomRect = TRect(-i, i, 70, 20 - i);
        return window;
    };
    auto writeAll = [&](TStream& s) {
        // The temporary window lives until the end of the full expression, so the raw pointer is
        // valid throughout Put.
        for (int i = 0; i < 7; ++i) s.Put(sample(i).get());
    };
    TMemoryStream expected;
    writeAll(expected);
    {
        TBufStream out(*Machine, "C:\\WINDOWS.DAT", stCreate, 64);
        writeAll(out);
        out.Close();
        ASSERT_EQ(out.Status, stOk);
    }
    const auto& bytes = expected.Data();
    EXPECT_EQ(HostFile("WINDOWS.DAT"), std::string(bytes.begin(), bytes.end()));

    TBufStream in(*Machine, "C:\\WINDOWS.DAT", stOpenRead, 64);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        std::unique_ptr<TWindow> original = sample(i);
        std::unique_ptr<TWindow> copy = in.GetAs<TWindow>();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetBounds(), original->GetBounds());
        EXPECT_EQ(copy->ZoomRect, original->ZoomRect);
        EXPECT_EQ(copy->Title, original->Title);
        // The cast brings both pointers to the same type. The loaded frame must be the window's
        // own last subview, not a second object.
        EXPECT_EQ(static_cast<TView*>(copy->Frame), copy->Last());
        // New subviews go in front, so the vertical bar, inserted first, stands behind the
        // horizontal one. These positions check that the order survives loading.
        auto* vertical = dynamic_cast<TScrollBar*>(copy->At(2));
        auto* horizontal = dynamic_cast<TScrollBar*>(copy->At(1));
        ASSERT_TRUE(vertical != nullptr && horizontal != nullptr);
        EXPECT_EQ(vertical->Value, i);
        EXPECT_EQ(vertical->Min, -i);
        EXPECT_EQ(vertical->Max, 100 + i);
        EXPECT_EQ(vertical->Chars, VScrollChars);
        EXPECT_EQ(horizontal->Value, -i);
        EXPECT_EQ(horizontal->ArStep, 2);
    }
    EXPECT_EQ(in.Status, stOk);
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST_F(BufStreamTest, MixedReadsWritesAndSeeksMatchTheFile) {
    TStreamModel model;
    {
        TBufStream s(*Machine, "C:\\MIXED.DAT", stCreate, 64);
        RunAgainstModel(s, model, 7, 3000, false);
        s.Close();
        EXPECT_EQ(s.Status, stOk);
    }
    const std::string held = HostFile("MIXED.DAT");
    // Compared after Close, when no written byte can still be waiting in the buffer.
    EXPECT_EQ(std::vector<std::uint8_t>(held.begin(), held.end()), model.Bytes);
    TBufStream again(*Machine, "C:\\MIXED.DAT", stOpen, 100);
    // The model keeps the bytes of the first run, but a newly opened stream starts at 0, so its
    // position has to go back as well.
    model.Position = 0;
    RunAgainstModel(again, model, 8, 3000, false);
}

TEST_F(BufStreamTest, BytesAddedToTheFileAfterOpeningAreNotRead) {
    PutHostFile("GROWS.DAT", "abcd");
    TBufStream s(*Machine, "C:\\GROWS.DAT", stOpenRead, 64);
    // The file grows before the first read, so the limit of four bytes can't come from data
    // already buffered; it's the size found on opening.
    PutHostFile("GROWS.DAT", "abcdefgh");
    EXPECT_EQ(s.ReadByte(), 'a');
    EXPECT_EQ(s.ReadChars(3), "bcd");
    // A read past the end gives 0, so only Status tells it from a real zero byte.
    EXPECT_EQ(s.ReadByte(), 0);
    EXPECT_EQ(s.Status, stReadError);
}

TEST_F(BufStreamTest, FilesThatCannotBeOpenedGiveInitError) {
    struct Case {
        const char* Path;
        std::uint16_t Mode;
        std::uint16_t DosError;
    };
    // The cases are a missing file, a missing folder and a mode value that is not accepted. All
    // give the same Status, and ErrorInfo tells them apart.
    for (const Case& c : {Case{"C:\\MISSING.DAT", stOpenRead, dos::deFileNotFound},
                          Case{"C:\\NODIR\\NEW.DAT", stCreate, dos::dePathNotFound},
                          Case{"C:\\X.DAT", 0x1234, dos::deInvalidFunction}}) {
        SCOPED_TRACE(c.Path);
        TBufStream s(*Machine, c.Path, c.Mode, 1024);
        EXPECT_EQ(s.Status, stInitError);
        EXPECT_EQ(s.ErrorInfo, c.DosError);
        EXPECT_FALSE(s.IsOpen());
        // Reading from a stream that never opened is allowed and gives 0.
        EXPECT_EQ(s.ReadWord(), 0);
    }
}

TEST_F(BufStreamTest, ReadWriteStreamPatchesInPlace) {
    PutHostFile("DATA.BIN", std::string(200, '.'));
    {
        TBufStream s(*Machine, "C:\\DATA.BIN", stOpen, 64);
        // Offsets 150, 10 and 199 are more than 64 bytes apart, so the buffer can't hold two of
        // them at once and has to move.
        s.Seek(150);
        EXPECT_EQ(s.ReadByte(), '.');
        s.Seek(10);
        // Words are stored low byte first, so 0x41 goes to offset 10 and 0x42 to 11.
        s.WriteWord(0x4241);  // "AB"
        s.Seek(199);
        s.WriteStr("xyz");  // extends the file by three bytes
        s.Seek(9);
        // Read without a Flush in between: the stream must show its own earlier writes.
        EXPECT_EQ(s.ReadChars(4), ".AB.");
        EXPECT_EQ(s.GetSize(), 203u);
        EXPECT_EQ(s.Status, stOk);
    }
    std::string expected(200, '.');
    expected.replace(10, 2, "AB");
    // The length byte 3 replaces the last dot at 199 and the letters take 200 to 202, which makes
    // 203 bytes.
    expected.replace(199, 1, "\x03xyz");
    EXPECT_EQ(HostFile("DATA.BIN"), expected);
}

TEST_F(BufStreamTest, ErrorsShowInStatus) {
    PutHostFile("SHORT.BIN", "abc");
    {
        TBufStream s(*Machine, "C:\\SHORT.BIN", stOpenRead, 1024);
        // Four bytes are wanted and three are there. The result is 0, not a value made from the
        // part that was read.
        EXPECT_EQ(s.ReadLong(), 0);
        EXPECT_EQ(s.Status, stReadError);
    }
    {
        TBufStream s(*Machine, "C:\\SHORT.BIN", stOpen, 1024);
        s.Seek(1);
        s.Truncate();  // the machine cannot shorten a file
        EXPECT_EQ(s.Status, stError);
    }
    {
        // Written data reaches the file on Flush, which reports the failure.
        TBufStream s(*Machine, "C:\\SHORT.BIN", stOpenRead, 1024);
        s.WriteWord(1);
        EXPECT_EQ(s.Status, stOk);
        s.Flush();
        EXPECT_EQ(s.Status, stWriteError);
    }
    EXPECT_EQ(HostFile("SHORT.BIN"), "abc");
}

TEST_F(BufStreamTest, SaveStreamReplacesTheFileOnlyOnCommit) {
    PutHostFile("KCONF.CNF", "old");
    {
        TSaveStream s(*Machine, "C:\\KCONF.CNF");
        ASSERT_EQ(s.Status, stOk);
        // The stream is destroyed without Commit, which drops what was written.
        s.WriteStr("abandoned");
    }
    EXPECT_EQ(HostFile("KCONF.CNF"), "old");
    {
        TSaveStream s(*Machine, "C:\\KCONF.CNF");
        s.WriteStr("new");
        s.Error(stPutError, 1);  // a writer failing half-way
        // An error set earlier makes Commit refuse, so a half-written file never replaces a good
        // one.
        EXPECT_FALSE(s.Commit());
    }
    EXPECT_EQ(HostFile("KCONF.CNF"), "old");
    {
        TSaveStream s(*Machine, "C:\\KCONF.CNF");
        s.WriteStr("new");
        EXPECT_TRUE(s.Commit());
        EXPECT_TRUE(s.Committed());
    }
    EXPECT_EQ(HostFile("KCONF.CNF"), "\x03new");
    // Nothing but the file itself is left in the folder.
    int entries = 0;
    // Adds 1 for an entry with any name but KELVA, so a leftover temporary file would raise the
    // count above 1.
    for (const auto& entry : fs::directory_iterator(DriveC)) entries += entry.path().filename() != "KELVA";
    EXPECT_EQ(entries, 1);
}

TEST_F(BufStreamTest, SaveStreamLeavesAFileThatHoldsTheBytesAlone) {
    const std::string bytes = std::string(100000, 'd') + "end";
    const fs::path host = DriveC / "KCONF.DSK";
    PutHostFile("KCONF.DSK", bytes);
    // Notes the present file as the known version, against which ChangedOnDisk compares later.
    Machine->NoteFileVersion("C:\\KCONF.DSK");
    // Another program writes the same bytes again.
    PutHostFile("KCONF.DSK", bytes);
    // An old time makes the file differ from the noted version, and it would also give away a
    // later write, which sets the current time.
    const timespec longAgo[2] = {{946684800, 0}, {946684800, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, host.c_str(), longAgo, 0), 0);
    ASSERT_TRUE(Machine->ChangedOnDisk("C:\\KCONF.DSK"));
    struct stat before {};
    ASSERT_EQ(::stat(host.c_str(), &before), 0);
    {
        TSaveStream s(*Machine, "C:\\KCONF.DSK");
        s.Write(bytes.data(), bytes.size());
        EXPECT_TRUE(s.Commit());
    }
    struct stat after {};
    ASSERT_EQ(::stat(host.c_str(), &after), 0);
    // The same inode means that no new file was moved into place, and the same time means that the
    // old one was not written again.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    // The file is known as this program's version now.
    EXPECT_FALSE(Machine->ChangedOnDisk("C:\\KCONF.DSK"));
    // Bytes that differ anywhere, the last one included, replace it.
    for (const std::string& other : {std::string(100000, 'd') + "enD", std::string("short")}) {
        // "enD" has the same length as "end" and differs in the last byte alone, so comparing
        // sizes or only the start would miss it.
        TSaveStream s(*Machine, "C:\\KCONF.DSK");
        s.Write(other.data(), other.size());
        EXPECT_TRUE(s.Commit());
        EXPECT_EQ(HostFile("KCONF.DSK"), other);
    }
    ASSERT_EQ(::stat(host.c_str(), &after), 0);
    EXPECT_NE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
}

TEST_F(BufStreamTest, SaveStreamThatCannotCreateSaysSoAtOnce) {
    fs::create_directories(DriveC / "SUB");
    PutHostFile("LOCKED.DSK", "keep");
    ::chmod((DriveC / "LOCKED.DSK").c_str(), 0444);
    struct Case {
        const char* Path;
        std::uint16_t DosError;
    };
    // The causes are a missing folder, a path that names a folder, a read-only file and an unknown
    // drive. They are found on construction, before a caller has written anything.
    for (const Case& c : {Case{"C:\\NODIR\\KCONF.DSK", dos::dePathNotFound}, Case{"C:\\SUB", dos::deAccessDenied},
                          Case{"C:\\LOCKED.DSK", dos::deAccessDenied}, Case{"Q:\\KCONF.DSK", dos::deInvalidDrive}}) {
        SCOPED_TRACE(c.Path);
        TSaveStream s(*Machine, c.Path);
        EXPECT_EQ(s.Status, stInitError);
        EXPECT_EQ(s.ErrorInfo, c.DosError);
        EXPECT_FALSE(s.Commit());
    }
    EXPECT_EQ(HostFile("LOCKED.DSK"), "keep");
    // SUB was refused as a file name above but works as the folder of one.
    TSaveStream inSub(*Machine, "C:\\SUB\\NEW.DSK");
    inSub.WriteByte(1);
    EXPECT_TRUE(inSub.Commit());
    EXPECT_TRUE(fs::exists(DriveC / "SUB" / "NEW.DSK"));
}

}  // namespace
}  // namespace tv
