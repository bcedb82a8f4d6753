/*
 * Checks the small file that keeps the names of the setup file and the list file. The first tests
 * format and parse its bytes in memory; the others read, write and delete it through a host on a
 * temporary drive C. The names passed to ReadStartupFile are both input and result: they start as
 * the defaults and must keep their values when reading fails.
 */
#include "store/startup_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "store/program_files.h"
#include "store_fixture.h"

namespace store::testing {
namespace {

namespace fs = std::filesystem;
using dos::testing::ReadFile;
using dos::testing::WriteFile;

// 21 characters and the end-of-file byte 0x1A, 22 bytes in all.
const std::string Signature = std::string("KELVASYS Startup File") + '\x1A';

TEST(StartupFileBytes, SignatureThenTwoNames) {
    const std::string bytes = FormatStartupFile({"KSETUP.STP", "OTHER.CNF"});
    // Signature, then a length byte and the text for each name: 22 + 11 + 10 = 43, the size found
    // on disk further down.
    EXPECT_EQ(bytes.size(), 22u + 1 + 10 + 1 + 9);
    EXPECT_EQ(bytes, Signature +
                         "\x0A"
                         "KSETUP.STP"
                         "\x09"
                         "OTHER.CNF");
    EXPECT_EQ(ParseStartupFile(bytes), (TStartupNames{"KSETUP.STP", "OTHER.CNF"}));
    // Names beyond the twelve characters a file can hold are cut.
    EXPECT_EQ(FormatStartupFile({"ABCDEFGHIJKLMN", ""}), Signature +
                                                             "\x0C"
                                                             "ABCDEFGHIJKL" +
                                                             '\0');
}

TEST(StartupFileBytes, AnythingButExactlyOneStartupFileIsRefused) {
    // The literals are split because a hex escape takes in every hex digit after it: "\x01A" would
    // be one character, not a length and a name.
    const std::string good = Signature +
                             "\x01"
                             "A"
                             "\x02"
                             "BC";
    // The base must parse, or the strings derived from it could be refused for some other reason.
    ASSERT_TRUE(ParseStartupFile(good));
    // The third entry has valid names behind another signature. In the last one the zeros are
    // added as characters, since a string literal would end at the first of them.
    const std::string bad[] = {
        "",
        Signature,
        "KELVASYS Options File\x1A"
        "\x01"
        "A"
        "\x02"
        "BC",
        good.substr(0, good.size() - 1),  // a name runs past the end
        good + "X",                       // bytes after the names
        Signature +
            "\x0D"
            "ABCDEFGHIJKLM"
            "\x01"
            "A",                  // a name longer than 12
        Signature + '\0' + '\0',  // no names
    };
    for (const std::string& bytes : bad) EXPECT_FALSE(ParseStartupFile(bytes)) << bytes.size() << " bytes";
}

class StartupFileTest : public StoreTest {
protected:
    // Each test starts from the defaults, so a changed name can only come from a successful read.
    TStartupNames Names{std::string(DefaultSetupFileName), std::string(DefaultListFileName)};
};

TEST_F(StartupFileTest, NoFileLeavesTheDefaultsSilently) {
    // A missing file returns false like an invalid one, but without a message.
    EXPECT_FALSE(ReadStartupFile(Host, "", Names));
    EXPECT_TRUE(Names.AreDefault());
    EXPECT_TRUE(Host.Messages.empty());
}

TEST_F(StartupFileTest, WrittenReadAndDeletedInTheProgramDirectory) {
    fs::create_directories(DriveC / "KELVA");
    const TStartupNames other{"KSETUP.STP", "OTHER.CNF"};
    ASSERT_TRUE(UpdateStartupFile(Host, "C:\\KELVA\\", other));
    EXPECT_EQ(ReadFile(DriveC / "KELVA" / "KSTARTUP.DAT").size(), 43u);
    // The root is the current directory here, so this shows that the directory argument decides
    // the place.
    EXPECT_FALSE(fs::exists(DriveC / "KSTARTUP.DAT"));

    ASSERT_TRUE(ReadStartupFile(Host, "C:\\KELVA\\", Names));
    EXPECT_EQ(Names, other);

    // Back to the default names: the file goes.
    ASSERT_TRUE(UpdateStartupFile(Host, "C:\\KELVA\\", {"KSETUP.STP", "KCONF.CNF"}));
    // Default names are stored as no file at all, and asking for them again with nothing to delete
    // still succeeds.
    EXPECT_FALSE(fs::exists(DriveC / "KELVA" / "KSTARTUP.DAT"));
    EXPECT_TRUE(UpdateStartupFile(Host, "C:\\KELVA\\", {"KSETUP.STP", "KCONF.CNF"}));
    EXPECT_TRUE(Host.Messages.empty());

    // An empty program directory is the current directory.
    ASSERT_TRUE(Machine->ChDir("C:\\KELVA"));
    // One name that differs from its default is enough to need the file.
    ASSERT_TRUE(UpdateStartupFile(Host, "", {"MINE.STP", "KCONF.CNF"}));
    EXPECT_TRUE(fs::exists(DriveC / "KELVA" / "KSTARTUP.DAT"));
}

TEST_F(StartupFileTest, AnInvalidFileKeepsTheNames) {
    WriteFile(DriveC / "KSTARTUP.DAT",
              "KELVASYS Startup Fil?"
              "\x01"
              "A"
              "\x01"
              "B");
    EXPECT_FALSE(ReadStartupFile(Host, "", Names));
    // The signature is right this time, but the length byte says 32, above the limit of 12 and
    // past the end. Each failed read adds its own message.
    WriteFile(DriveC / "KSTARTUP.DAT", Signature +
                                           "\x20"
                                           "A");
    EXPECT_FALSE(ReadStartupFile(Host, "", Names));
    EXPECT_TRUE(Names.AreDefault());
    EXPECT_EQ(Host.Messages,
              (std::vector<std::string>{"Error: Invalid KSTARTUP.DAT.", "Error: Invalid KSTARTUP.DAT."}));
}

TEST_F(StartupFileTest, AFileThatCannotBeOpenedKeepsTheNames) {
    // A socket is there but no file can be opened on it, whoever runs the test.
    const std::string path = (DriveC / "KSTARTUP.DAT").string();
    // Binding creates a socket node at the path, and opening such a node fails even for root, whom
    // permission bits would not stop.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, so that a zero from the cleared address remains behind the path.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_FALSE(ReadStartupFile(Host, "", Names));
    ::close(socket);
    EXPECT_TRUE(Names.AreDefault());
    EXPECT_EQ(Host.Messages, std::vector<std::string>{"Error opening KSTARTUP.DAT."});
}

}  // namespace
}  // namespace store::testing
