// Runs in its own process: the globals' initial values are visible only
// until the first strand is built.
#include "JMass.h"
#include "JStrand.h"
#include "support/FloatBits.h"
#include "support/Kept.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

TEST(GlobalsTest, GravityStartsDownwardAndTheFirstStrandTurnsItOff) {
    EXPECT_EQ(0.0f, gravity.x);
    EXPECT_EQ(1.0f, gravity.y);
    EXPECT_EQ(0.0f, gravity.z);
    gravity.x = 0.25f;  // a construction must touch only y
    gravity.z = -0.5f;
    {
        ScriptedRandom script({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        keep(new JStrand(JPoint(0, 0, 0)));
        EXPECT_EQ(0.0f, gravity.y);
        keep(new JStrand(JPoint(0, 0, 0)));
    }
    EXPECT_EQ(0.25f, gravity.x);
    EXPECT_EQ(0.0f, gravity.y);
    EXPECT_EQ(-0.5f, gravity.z);
    for (float d : {damping.x, damping.y, damping.z}) EXPECT_EQ(0x3F7D70A4u, bitsOf(d));
}
