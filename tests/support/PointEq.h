// Points compared to the bit: the simulation's rounding is part of its
// behaviour, so -0 and +0, or two NaNs of other payloads, differ here.
#pragma once

#include "JPoint.h"
#include "support/FloatBits.h"

#include <gtest/gtest.h>

inline void expectPointEq(JPoint expected, JPoint actual) {
    EXPECT_EQ(bitsOf(expected.x), bitsOf(actual.x)) << expected.x << " vs " << actual.x;
    EXPECT_EQ(bitsOf(expected.y), bitsOf(actual.y)) << expected.y << " vs " << actual.y;
    EXPECT_EQ(bitsOf(expected.z), bitsOf(actual.z)) << expected.z << " vs " << actual.z;
}
