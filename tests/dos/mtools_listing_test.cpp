/*
 * Checks how mtools text output turns into directory entries. Parsing the listing comes first and
 * yields names, sizes and stamps; the attribute text is then applied to those same entries and
 * sets their Attr. Two of the tests share one sample listing and address its entries by index, so
 * reordering its rows breaks both.
 */
#include "mtools_listing.h"

#include <gtest/gtest.h>

#include "dos/search_rec.h"

namespace dos::mtools {
namespace {

// The rows cover a nine-digit size, a one-digit hour, a long name after the time, a name without
// extension and a directory without a size. The header and total lines must not become entries.
constexpr std::string_view Listing =
    " Volume in drive : has no label\n"
    " Volume Serial Number is 4F39-88D7\n"
    "Directory for ::/\n"
    "\n"
    "BIG      BIN  123456789 2027-01-02  14:08 \n"
    "LONGFI~1 TXT         7 2027-01-02   9:05  Long File Name.txt\n"
    "A        TXT         7 1999-12-31  23:59 \n"
    "MAKEFILE             0 2027-01-02  14:08 \n"
    "SUB          <DIR>     2027-01-02  14:08 \n"
    "        5 files         123 456 803 bytes\n"
    "                          2 068 480 bytes free\n";

TEST(MtoolsListing, ReadsNamesSizesDirectoriesAndStampsOfEachEntry) {
    const std::vector<ListedEntry> entries = ParseDirectoryListing(Listing);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].ShortName, "BIG.BIN");
    EXPECT_EQ(entries[0].Size, 123456789u);
    EXPECT_EQ(entries[1].ShortName, "LONGFI~1.TXT");
    EXPECT_EQ(entries[1].LongName, "Long File Name.txt");
    EXPECT_EQ(entries[1].Stamp.Hour, 9);
    EXPECT_EQ(entries[1].Stamp.Min, 5);
    EXPECT_EQ(entries[2].Stamp.Year, 1999);
    EXPECT_EQ(entries[2].Stamp.Month, 12);
    EXPECT_EQ(entries[2].Stamp.Day, 31);
    EXPECT_EQ(entries[3].ShortName, "MAKEFILE");
    EXPECT_TRUE(entries[4].IsDirectory);
    EXPECT_EQ(entries[4].ShortName, "SUB");
}

// GARBAGE has no columns, "huge" is no number and 2027-13 has no day, so those rows yield nothing
// and the two dot entries remain.
TEST(MtoolsListing, ReadsDotEntriesOfASubdirectoryAndSkipsWhatIsNoEntry) {
    const std::vector<ListedEntry> entries = ParseDirectoryListing(
        "Directory for ::/SUB\n\n.            <DIR>     2027-01-02  14:08 \n"
        "..           <DIR>     2027-01-02  14:08 \nGARBAGE\nX        Y   huge 2027-01-02 14:08\n"
        "Z        Z          1 2027-13 14:08\n        2 files                   0 bytes\n");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].ShortName, ".");
    EXPECT_EQ(entries[1].ShortName, "..");
}

// The second line reaches entry 1 through its long name, as its short name is LONGFI~1.TXT.
// MAKEFILE is not mentioned and keeps 0.
TEST(MtoolsListing, AttributesGoToTheEntryOfTheLongOrShortName) {
    std::vector<ListedEntry> entries = ParseDirectoryListing(Listing);
    ApplyAttributes(
        "  A          ::/BIG.BIN\n  A          ::/Long File Name.txt\n  A   HR     ::/A.TXT\n"
        "     S       ::/SUB\nmattrib: garbage\n",
        entries);
    EXPECT_EQ(entries[0].Attr, faArchive);
    EXPECT_EQ(entries[1].Attr, faArchive);
    EXPECT_EQ(entries[2].Attr, faArchive | faHidden | faReadOnly);
    EXPECT_EQ(entries[3].Attr, 0);
    EXPECT_EQ(entries[4].Attr, faSysFile);
}

}  // namespace
}  // namespace dos::mtools
