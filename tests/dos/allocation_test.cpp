/*
 * Checks the switches that make SafeAlloc, SafeNew and SafeRealloc fail on demand. Each test that
 * sets one holds a ScopedAllocationFailures, whose end restores normal allocation.
 */
#include "dos/allocation.h"

#include <gtest/gtest.h>

#include <string>

namespace dos {
namespace {

TEST(SafeAlloc, FailsTheNextRequestsOnDemand) {
    ScopedAllocationFailures reset;
    // Lets one request through and then fails two. SafeNew counts as a request too, so the calls
    // below succeed, fail, fail and succeed.
    FailNextAllocations(2, 1);
    void* first = SafeAlloc(16);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(SafeAlloc(16), nullptr);
    EXPECT_EQ(SafeNew<std::string>("x"), nullptr);
    auto third = SafeNew<std::string>("x");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(*third, "x");
    SafeFree(first);
}

TEST(SafeAlloc, FailsRequestsAboveALimit) {
    ScopedAllocationFailures reset;
    FailAllocationsAbove(100);
    void* small = SafeAlloc(100);
    EXPECT_NE(small, nullptr);
    EXPECT_EQ(SafeAlloc(101), nullptr);
    // A block that cannot grow stays as it was.
    EXPECT_EQ(SafeRealloc(small, 200), nullptr);
    void* same = SafeRealloc(small, 50);
    EXPECT_NE(same, nullptr);
    SafeFree(same);
}

TEST(SafeAlloc, WorksNormallyAfterReset) {
    {
        ScopedAllocationFailures reset;
        // Only one of the 100 failures is used up; the end of the scope drops the rest.
        FailNextAllocations(100);
        EXPECT_EQ(SafeAlloc(1), nullptr);
    }
    void* block = SafeAlloc(1);
    EXPECT_NE(block, nullptr);
    SafeFree(block);
}

}  // namespace
}  // namespace dos
