// Damaged list files against every type the program registers: whatever a file holds
// where a configuration belongs, reading it ends in an error, never in a crash.
#include <gtest/gtest.h>

#include <memory>

#include "app/stream_types.h"
#include "store/config_list.h"
#include "tv/memory_stream.h"

namespace {

TEST(StreamTypesTest, ListHoldingViewsLinkedToDroppedObjectsIsReadSafely) {
    app::RegisterStreamTypes();
    // An environment window where a configuration list belongs, holding a list box with a
    // scroll-bar link in a slot where no view can stand: the box is dropped, and its link
    // must not be filled in afterwards.
    const unsigned char bytes[] = {0xEF, 0x03, 0xAE, 0xAE, 0xAE, 0xAE, 0x01, 0x00, 0x00, 0x30, 0x53, 0x00,
                                   0x3D, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0xF7, 0xFF, 0xAE, 0xAE,
                                   0x23, 0xFF, 0x3C, 0x00, 0x46, 0x00, 0x00, 0x00, 0x00, 0x00, 0x26, 0x00,
                                   0x00, 0x00, 0x3D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3D, 0x00, 0x03,
                                   0x23, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0xF7, 0xFF, 0xAE, 0xAE};
    tv::TMemoryStream s(bytes, sizeof bytes);
    std::unique_ptr<store::TConfigList> list = s.GetAs<store::TConfigList>();
    EXPECT_FALSE(s.Ok());
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(store::CurrentConfig, nullptr);
}

}  // namespace
