/*
 * Checks that the FAT volume inside an image file is found at the right offset, and that files
 * without one are refused. The images are made in a temporary folder, partly with outside tools,
 * so truncate and sfdisk must be present on the host.
 */
#include "disk_image.h"

#include <gtest/gtest.h>

#include "image_fixture.h"

namespace dos::testing {
namespace {

TEST(DiskImage, FindsTheVolumeOfABareImageAndOfThePartitionOfAWholeDisk) {
    TemporaryFolder temp;
    ASSERT_TRUE(MakeImage(temp.Path / "bare.img", ImageKind::Bare));
    ASSERT_TRUE(MakeImage(temp.Path / "disk.img", ImageKind::Partitioned));
    FatVolume volume;
    ASSERT_TRUE(FindFatVolume((temp.Path / "bare.img").string(), volume));
    EXPECT_EQ(volume.Offset, 0u);
    // The same volume object is used again, so the second search has to replace the offset of 0
    // left by the first. The partition starts at sector 63, which is byte 32256.
    ASSERT_TRUE(FindFatVolume((temp.Path / "disk.img").string(), volume));
    EXPECT_EQ(volume.Offset, 63u * 512);
}

TEST(DiskImage, RefusesWhatHoldsNoFatVolume) {
    TemporaryFolder temp;
    WriteFile(temp.Path / "short.txt", "ECHO OFF\r\n");
    // Eight sectors of zeros are long enough to be read, so the refusal must come from their
    // content.
    WriteFile(temp.Path / "zeros.bin", std::string(4096, '\0'));
    // A partition table whose only partition is not FAT.
    ASSERT_EQ(RunTool({"truncate", "-s", "1M", (temp.Path / "linux.img").string()}), 0);
    ASSERT_EQ(RunTool({"sfdisk", "-q", (temp.Path / "linux.img").string()}, "start=63, type=83\n"), 0);
    FatVolume volume;
    // The last name is never created and stands for a file that cannot be opened; after the loop
    // the folder itself is tried.
    for (const char* name : {"short.txt", "zeros.bin", "linux.img", "missing.img"}) {
        EXPECT_FALSE(FindFatVolume((temp.Path / name).string(), volume)) << name;
    }
    EXPECT_FALSE(FindFatVolume(temp.Path.string(), volume));
}

}  // namespace
}  // namespace dos::testing
