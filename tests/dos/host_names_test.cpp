// Host names (UTF-8) and the machine's names (code page 437): the mapping both ways, and
// files with such names listed, opened, created, renamed and changed into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/host_names.h"
#include "machine_fixture.h"

namespace dos::testing {
namespace {

namespace fs = std::filesystem;

TEST(HostNames, MapThroughTheCodePage) {
    struct Case {
        std::string Host;
        std::string Dos;
    };
    const Case cases[] = {
        {"README.TXT", "README.TXT"},
        {"caf\xC3\xA9.bat", "caf\x82.bat"},  // é is 82h
        {"\xC3\x89T\xC3\x89", "\x90T\x90"},  // É is 90h
        {"\xE2\x82\xAC"
         "uro.txt",
         "?uro.txt"},                   // the euro sign is not in the code page
        {"\xE2\x98\x85.txt", "?.txt"},  // nor the star
        {"\xE2\x98\xBA.txt", "?.txt"},  // a control byte's glyph is no name character
        {"bad\xFF.txt", "bad?.txt"},    // not UTF-8
        {"cut\xC3", "cut?"},            // a sequence cut short
        {"\xC0\xAF", "??"},             // an overlong slash
        {"\xF0\x9F\x98\x80!", "?!"},    // one character outside the plane, one "?"
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DosNameOf(c.Host), c.Dos) << c.Host;
    }
    EXPECT_EQ(HostNameOf("caf\x82.BAK"), "caf\xC3\xA9.BAK");
    for (int byte = 0x80; byte < 0x100; ++byte) {
        const std::string name(1, static_cast<char>(byte));
        EXPECT_EQ(DosNameOf(HostNameOf(name)), name) << byte;
    }
}

class HostNameFiles : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        WriteFile(DriveC / "caf\xC3\xA9.bat", "@echo off\r\n");
        WriteFile(DriveC /
                      "\xE2\x82\xAC"
                      "uro.txt",
                  "euro");
        WriteFile(DriveC /
                      "\xE2\x98\x85"
                      "uro.txt",
                  "star");
    }

    std::vector<SearchRec> Find(const std::string& path) {
        std::vector<SearchRec> found;
        SearchRec rec;
        for (bool more = Machine->FindFirst(path, 0, rec); more; more = Machine->FindNext(rec)) found.push_back(rec);
        return found;
    }

    std::string ReadDos(const std::string& path) {
        const FileHandle handle = Machine->Open(path);
        if (handle == InvalidHandle) return "(cannot open)";
        char buffer[64];
        const int64_t got = Machine->Read(handle, buffer, sizeof buffer);
        Machine->Close(handle);
        return std::string(buffer, static_cast<std::size_t>(std::max<int64_t>(got, 0)));
    }
};

TEST_F(HostNameFiles, ListsNamesInTheCodePageWithTheHostNameBehind) {
    const std::vector<SearchRec> found = Find("C:\\*.*");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].Name, "caf\x82.bat");
    EXPECT_EQ(found[0].HostName, "caf\xC3\xA9.bat");
    EXPECT_EQ(found[1].Name, "?uro.txt");
    EXPECT_EQ(found[1].HostName,
              "\xE2\x82\xAC"
              "uro.txt");
    EXPECT_EQ(found[2].Name, "?uro.txt");
    // Wildcards match the names as the machine spells them.
    ASSERT_EQ(Find("C:\\CAF\x82.*").size(), 1u);
    EXPECT_EQ(Find("C:\\?URO.TXT").size(), 2u);
}

TEST_F(HostNameFiles, OpensTheFileByItsNameTypedInEitherCase) {
    EXPECT_EQ(ReadDos("C:\\caf\x82.bat"), "@echo off\r\n");
    EXPECT_EQ(ReadDos("C:\\CAF\x82.BAT"), "@echo off\r\n");
    EXPECT_TRUE(Machine->FileExists("C:\\CAF\x82.BAT"));
    // A name shown with "?" still finds a file: the first of those it may be, in byte order.
    EXPECT_EQ(ReadDos("C:\\?URO.TXT"), "euro");
}

TEST_F(HostNameFiles, NewNamesGetTheirHostSpelling) {
    const FileHandle handle = Machine->Create("C:\\caf\x82.BAK");
    ASSERT_NE(handle, InvalidHandle);
    Machine->Close(handle);
    EXPECT_TRUE(fs::exists(DriveC / "caf\xC3\xA9.BAK"));
    ASSERT_TRUE(Machine->Rename("C:\\caf\x82.BAK", "C:\\d\x82j\x85.BAK"));
    EXPECT_TRUE(fs::exists(DriveC / "d\xC3\xA9j\xC3\xA0.BAK"));
    ASSERT_TRUE(Machine->Rename("C:\\D\x82J\x85.BAK", "C:\\D\x82J\x85.bak"));  // a change of case only
    EXPECT_TRUE(fs::exists(DriveC / "D\xC3\xA9J\xC3\xA0.bak"));
    ASSERT_TRUE(Machine->MkDir("C:\\Dossier \x82t\x82"));
    EXPECT_TRUE(fs::is_directory(DriveC / "Dossier \xC3\xA9t\xC3\xA9"));
}

TEST_F(HostNameFiles, DirectoriesAndHostPathsComeBackInTheCodePage) {
    fs::create_directories(DriveC / "r\xC3\xA9sum\xC3\xA9");
    ASSERT_TRUE(Machine->ChDir("C:\\R\x82SUM\x82"));
    EXPECT_EQ(Machine->GetDir(0), "C:\\R\x82SUM\x82");
    EXPECT_EQ(Machine->DosPath((DriveC / "r\xC3\xA9sum\xC3\xA9" / "caf\xC3\xA9.bat").string()),
              "C:\\r\x82sum\x82\\caf\x82.bat");
    StartMachine(DriveC / "r\xC3\xA9sum\xC3\xA9");
    EXPECT_EQ(Machine->GetDir(0), "C:\\R\x82SUM\x82") << "the run starts where the host is";
}

}  // namespace
}  // namespace dos::testing
