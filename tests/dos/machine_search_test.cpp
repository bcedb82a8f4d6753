/*
 * Searches a small tree on drive C with FindFirst and FindNext and checks the names, their order,
 * attributes, sizes, stamps and DOS errors. One SearchRec holds the entry just found and is handed
 * back to FindNext to go on with the search. Names are expected in byte order, so capitals come
 * before small letters.
 */
#include <gtest/gtest.h>
#include <utime.h>

#include "machine_fixture.h"

namespace dos::testing {
namespace {

namespace fs = std::filesystem;

class Search : public MachineTest {
protected:
    // The entries differ in one point each: case, no extension, leading dot, read-only mode. The
    // link dangling points to nothing and is in none of the lists expected below.
    void SetUp() override {
        MachineTest::SetUp();
        fs::create_directories(DriveC / "Texts" / "Sub");
        WriteFile(DriveC / "Texts" / "b.txt", "12345");
        WriteFile(DriveC / "Texts" / "A.TXT", "1");
        WriteFile(DriveC / "Texts" / "README", "");
        WriteFile(DriveC / "Texts" / ".hidden", "");
        WriteFile(DriveC / "Texts" / "locked.cnf", "");
        fs::permissions(DriveC / "Texts" / "locked.cnf", fs::perms::owner_read);
        fs::create_symlink(DriveC / "Texts" / "gone", DriveC / "Texts" / "dangling");
    }

    std::vector<std::string> Find(const std::string& path, uint8_t attr) {
        std::vector<std::string> names;
        SearchRec rec;
        for (bool found = Machine->FindFirst(path, attr, rec); found; found = Machine->FindNext(rec)) {
            names.push_back(rec.Name);
        }
        // The loop ends on any failure, so this tells a search that ran out of entries from one
        // that stopped at a bad path or drive.
        EXPECT_EQ(Machine->DosError(), deNoMoreFiles) << path;
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(Search, MatchesWildcardsWithoutRegardToCase) {
    EXPECT_EQ(Find("C:\\TEXTS\\*.TXT", faArchive), (Names{"A.TXT", "b.txt"}));
    EXPECT_EQ(Find("c:\\texts\\*.*", faReadOnly | faArchive), (Names{"A.TXT", "README", "b.txt", "locked.cnf"}));
    EXPECT_EQ(Find("C:\\TEXTS\\?.TXT", 0), (Names{"A.TXT", "b.txt"}));
    // A lone * asks for an empty extension and finds README only, while *.* above takes names with
    // and without one.
    EXPECT_EQ(Find("C:\\TEXTS\\*", 0), (Names{"README"}));
}

TEST_F(Search, ShowsDirectoriesHiddenAndDotEntriesOnlyWhenAsked) {
    // The attribute adds directories to the ordinary files and does not limit the search to them.
    // The read-only locked.cnf is listed without faReadOnly being asked for.
    EXPECT_EQ(Find("C:\\TEXTS\\*.*", faDirectory), (Names{".", "..", "A.TXT", "README", "Sub", "b.txt", "locked.cnf"}));
    EXPECT_EQ(Find("C:\\TEXTS\\*.*", faHidden), (Names{".hidden", "A.TXT", "README", "b.txt", "locked.cnf"}));
    EXPECT_EQ(Find("C:\\TEXTS\\SUB\\*.*", faDirectory), (Names{".", ".."}));
    // The root of a drive has no dot entries.
    EXPECT_EQ(Find("C:\\*.*", faDirectory), (Names{"KELVA", "Texts"}));
}

TEST_F(Search, GivesAttributesSizeAndStamp) {
    utimbuf times{};
    tm local{};
    // tm counts years from 1900 and months from 0, so 6 is July; the -1 in tm_isdst lets mktime
    // find out about summer time.
    local.tm_year = 2023 - 1900;
    local.tm_mon = 6;
    local.tm_mday = 14;
    local.tm_hour = 8;
    local.tm_min = 30;
    // DOS packs seconds in steps of two, so 11 comes back as 10 in both Time and Stamp.
    local.tm_sec = 11;
    local.tm_isdst = -1;
    times.actime = times.modtime = mktime(&local);
    ASSERT_EQ(utime((DriveC / "Texts" / "b.txt").c_str(), &times), 0);

    SearchRec rec;
    ASSERT_TRUE(Machine->FindFirst("C:\\TEXTS\\B.TXT", faAnyFile, rec));
    EXPECT_EQ(rec.Name, "b.txt");
    EXPECT_EQ(rec.Size, 5u);
    EXPECT_EQ(rec.Attr, faArchive);
    EXPECT_EQ(rec.Time, PackTime(DateTime{2023, 7, 14, 8, 30, 10, 0, 0}));
    EXPECT_EQ(rec.Stamp.Year, 2023);
    EXPECT_EQ(rec.Stamp.Sec, 10);
    EXPECT_FALSE(Machine->FindNext(rec));

    ASSERT_TRUE(Machine->FindFirst("C:\\TEXTS\\LOCKED.CNF", faAnyFile, rec));
    EXPECT_EQ(rec.Attr, faArchive | faReadOnly);
    ASSERT_TRUE(Machine->FindFirst("C:\\TEXTS\\SUB", faDirectory, rec));
    EXPECT_EQ(rec.Attr, faDirectory);
    EXPECT_EQ(rec.Size, 0u);
}

TEST_F(Search, LooksUpOneDirectoryTheWayDirExistsDoes) {
    SearchRec rec;
    // Without faDirectory an existing directory is not a match, which gives deNoMoreFiles and not
    // a path error.
    EXPECT_FALSE(Machine->FindFirst("C:\\TEXTS\\SUB", 0, rec));
    EXPECT_EQ(Machine->DosError(), deNoMoreFiles);
    // The .. is resolved before the lookup, and Name has the host's spelling, not the one asked
    // for.
    EXPECT_TRUE(Machine->FindFirst("C:\\TEXTS\\..\\texts", faDirectory, rec));
    EXPECT_EQ(rec.Name, "Texts");
}

TEST_F(Search, ReportsMissingPathsAndDrives) {
    SearchRec rec;
    EXPECT_FALSE(Machine->FindFirst("C:\\NOWHERE\\*.*", faAnyFile, rec));
    EXPECT_EQ(Machine->DosError(), dePathNotFound);
    // B.TXT exists but is a file, so it cannot serve as a folder in the path.
    EXPECT_FALSE(Machine->FindFirst("C:\\TEXTS\\B.TXT\\*.*", faAnyFile, rec));
    EXPECT_EQ(Machine->DosError(), dePathNotFound);
    EXPECT_FALSE(Machine->FindFirst("Q:\\*.*", faAnyFile, rec));
    EXPECT_EQ(Machine->DosError(), deInvalidDrive);
    EXPECT_FALSE(Machine->FindFirst("C:\\TEXTS\\*.XYZ", faAnyFile, rec));
    EXPECT_EQ(Machine->DosError(), deNoMoreFiles);
    EXPECT_FALSE(Machine->FindNext(rec));
    EXPECT_EQ(Machine->DosError(), deNoMoreFiles);
}

TEST_F(Search, FindsRelativeToTheCurrentDirectory) {
    ASSERT_TRUE(Machine->ChDir("C:\\TEXTS"));
    SearchRec rec;
    ASSERT_TRUE(Machine->FindFirst("*.TXT", 0, rec));
    EXPECT_EQ(rec.Name, "A.TXT");
}

}  // namespace
}  // namespace dos::testing
