/*
 * Checks ofRandomuf and ofRandom against draws that ScriptedRandom hands out and counts, and
 * against std::rand after seeding. Expected values are rebuilt from each draw with the same float
 * steps, so the tests compare exact values or bit patterns, and the draw counts show which calls
 * draw at all.
 */
#include "ofRandom.h"
#include "support/FloatBits.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

TEST(OfRandomTest, UnitValueIsTheDrawOver32768) {
    ScriptedRandom script({0, 1, 16384, 32767});
    EXPECT_EQ(0.0f, ofRandomuf());
    // Each value is draw / 32768, so even the largest draw, 32767, stays below 1.
    EXPECT_EQ(1.0f / 32768, ofRandomuf());
    EXPECT_EQ(0.5f, ofRandomuf());
    EXPECT_EQ(32767.0f / 32768, ofRandomuf());
    EXPECT_EQ(4u, script.draws());
}

TEST(OfRandomTest, RangeIsRoundedOneFloatOperationAtATime) {
    struct Case { float a, b; int r; };
    const Case cases[] = {{-1, 1, 12345}, {1, -1, 12345}, {-0.3f, 0.7f, 777},
                          {250.5f, 7.25f, 32767}, {-1e-3f, 5e4f, 31}};
    for (const Case& c : cases) {
        ScriptedRandom script({c.r});
        const float lo = std::fmin(c.a, c.b), hi = std::fmax(c.a, c.b);
        const float range = hi - lo;
        const float scaled = range * float(c.r);
        // Each step is rounded to float on its own; for -1, 1 and draw 12345, range 2 gives 24690,
        // and -1 + 24690 / 32768 is about -0.2465.
        const float expected = lo + scaled / 32768.0f;
        EXPECT_EQ(bitsOf(expected), bitsOf(ofRandom(c.a, c.b))) << c.a << ", " << c.b;
    }
}

TEST(OfRandomTest, EqualBoundsReturnTheFirstWithoutDrawing) {
    ScriptedRandom script({5});
    EXPECT_EQ(3.5f, ofRandom(3.5f, 3.5f));
    // With equal bounds the first argument comes back as is, so -0.0 keeps its sign.
    EXPECT_TRUE(std::signbit(ofRandom(-0.0f, 0.0f)));
    EXPECT_EQ(0u, script.draws());
}

TEST(OfRandomTest, UpperBoundStaysExcludedWhereRoundingReachesIt) {
    // At 2^24 floats are 2 apart: 2^24 + 1.99994 rounds up to the bound.
    const float lo = 16777216.0f, hi = 16777218.0f;
    ScriptedRandom script({32767, 0});
    const float top = ofRandom(lo, hi);
    EXPECT_LT(top, hi);
    EXPECT_EQ(lo, top);
    EXPECT_EQ(lo, ofRandom(hi, lo));
}

TEST(OfRandomTest, BoundsTooFarApartForAFloatStayInRange) {
    ScriptedRandom script({0, 16384, 32767});
    // hi - lo is 6e38, past the float maximum, so the range alone overflows to infinity; draws 0,
    // 16384 and 32767 must still give finite values inside the bounds.
    const float lo = -3e38f, hi = 3e38f;
    for (int i = 0; i < 3; ++i) {
        const float v = ofRandom(lo, hi);
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_GE(v, lo);
        EXPECT_LT(v, hi);
    }
}

TEST(OfRandomTest, SeedReplaysTheTopBitsOfRand) {
    ofSeedRandom(123);
    float got[8];
    for (float& g : got) g = ofRandomuf();
    std::srand(123);
    for (float g : got) EXPECT_EQ(float(std::rand() >> 16) / 32768, g);

    ofSeedRandom(123);
    float again = ofRandomuf();
    EXPECT_EQ(got[0], again);
}

}  // namespace
