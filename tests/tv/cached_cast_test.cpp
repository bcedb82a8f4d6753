/*
 * Checks that CachedCast returns exactly what dynamic_cast returns, for hits and for misses, over
 * objects of three dynamic types. Three rounds put the same questions again, so that answers given
 * after the first lookup are compared too.
 */
#include <gtest/gtest.h>

#include "tv/cached_cast.h"

namespace tv {
namespace {

struct TBase {
    virtual ~TBase() = default;
};
struct TLeft : TBase {
    int Left = 1;
};
struct TMark {
    virtual ~TMark() = default;
    int Mark = 7;
};
// The TMark part lies after the TLeft part: a cast to it moves the pointer.
struct TBoth : TLeft, TMark {};

TEST(CachedCast, GivesWhatDynamicCastGivesForEachTypeAgainAndAgain) {
    TBase base;
    TLeft left;
    TBoth both;
    for (int round = 0; round < 3; ++round) {
        for (TBase* p : {static_cast<TBase*>(&base), static_cast<TBase*>(&left), static_cast<TBase*>(&both)}) {
            EXPECT_EQ(CachedCast<TLeft>(p), dynamic_cast<TLeft*>(p));
            EXPECT_EQ(CachedCast<TMark>(p), dynamic_cast<TMark*>(p));
            EXPECT_EQ(CachedCast<const TBoth>(static_cast<const TBase*>(p)), dynamic_cast<const TBoth*>(p));
        }
    }
    // Compared as void*: with typed pointers TBoth* would convert to TMark*, and the offset would
    // vanish.
    EXPECT_NE(static_cast<void*>(CachedCast<TMark>(static_cast<TBase*>(&both))), static_cast<void*>(&both));
    EXPECT_EQ(CachedCast<TMark>(static_cast<TBase*>(&both))->Mark, 7);
    EXPECT_EQ(CachedCast<TLeft>(static_cast<TBase*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace tv
