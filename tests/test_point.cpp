/*
 * Checks JPoint, a three-float vector: its constructors, its arithmetic and lerp, which round to
 * float at every step, length, which is formed in double, and its geometry. Most checks demand
 * exact equality, since the expected values were worked out in float one operation at a time; only
 * results that pass through trigonometry are compared within a tolerance. The in-place operations
 * (operator +=, lerp, rotateX) are checked against their value-returning twins, so the two forms
 * must give identical results.
 */
#include "JPoint.h"
#include "support/FloatBits.h"
#include "support/PointEq.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <iostream>

namespace {

// Equal as values: -0 and +0 count alike.
void expectPointValueEq(JPoint expected, JPoint actual) {
    // Plain == on floats treats -0 and +0 as equal, which suits results whose zero may come out
    // with either sign.
    EXPECT_EQ(expected.x, actual.x);
    EXPECT_EQ(expected.y, actual.y);
    EXPECT_EQ(expected.z, actual.z);
}

void expectPointNear(JPoint expected, JPoint actual, float tolerance = 1e-6f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

TEST(JPointTest, ConstructorsSetAllThreeFields) {
    expectPointEq(JPoint(0, 0, 0), JPoint());
    // A single float fills all three fields; with two, z defaults to 0.
    expectPointEq(JPoint(7, 7, 7), JPoint(7.0f));
    expectPointEq(JPoint(3, 4, 0), JPoint(3, 4));
}

TEST(JPointTest, ArithmeticAndCompoundAssignmentAgree) {
    const JPoint a(1, 2, 3), b(4, 5, 6);
    expectPointEq(JPoint(5, 7, 9), a + b);
    expectPointEq(JPoint(-3, -3, -3), a - b);
    expectPointEq(JPoint(2, 4, 6), a * 2.0f);
    // Two points multiply component by component: (1*4, 2*5, 3*6).
    expectPointEq(JPoint(4, 10, 18), a * b);

    JPoint p = a;
    p += b;
    expectPointEq(a + b, p);
    p = a;
    p -= b;
    expectPointEq(a - b, p);
    p = a;
    p *= 2.0f;
    expectPointEq(a * 2.0f, p);
    p = a;
    p *= b;
    expectPointEq(a * b, p);
    // Doubling is exact in float, so a * 2 and a + a must match exactly.
    expectPointEq(a * 2.0f, a + a);
}

TEST(JPointTest, DivisionDividesRatherThanMultipliesByReciprocal) {
    // Each expected value is the float quotient 5/3, 7/3 and 10/3, each rounded once.
    const JPoint expected(1.66666663f, 2.33333325f, 3.33333325f);
    expectPointEq(expected, JPoint(5, 7, 10) / 3.0f);
    JPoint p(5, 7, 10);
    p /= 3.0f;
    expectPointEq(expected, p);
    // The reciprocal form would round up in every component.
    EXPECT_NE(bitsOf(expected.x), bitsOf(5.0f * (1.0f / 3.0f)));
}

TEST(JPointTest, NegationFlipsSignsIncludingZero) {
    JPoint n = -JPoint(1, -2, 0);
    expectPointEq(JPoint(-1, 2, -0.0f), n);
    // Negating 0 gives -0, and signbit confirms the sign that a plain comparison would miss.
    EXPECT_TRUE(std::signbit(n.z));
}

TEST(JPointTest, LengthIsFormedInDouble) {
    EXPECT_EQ(5.0f, JPoint(3, 4, 0).length());
    // 2e38 squared overflows float, whose largest value is about 3.4e38, but not double; the root,
    // about 2.83e38, fits in float again.
    EXPECT_EQ(2.82842705e38f, JPoint(2e38f, 2e38f, 0).length());
    // 1e-30 squared, 1e-60, would underflow to 0 in float, making the length 0; in double it
    // survives.
    EXPECT_EQ(1e-30f, JPoint(1e-30f, 0, 0).length());
}

TEST(JPointTest, NormalizeDividesByTheFloatLength) {
    struct Case { JPoint in, out; };
    const Case cases[] = {
        {JPoint(3, 4, 0), JPoint(0.600000024f, 0.800000012f, 0)},
        {JPoint(2e38f, 2e38f, 0), JPoint(0.707106769f, 0.707106769f, 0)},
        {JPoint(1e-30f, 0, 0), JPoint(1, 0, 0)},
    };
    for (const Case& c : cases) {
        JPoint p = c.in;
        p.normalize();
        expectPointEq(c.out, p);
    }
    JPoint zero;
    zero.normalize();
    // A zero length makes each component 0/0, so every field becomes NaN.
    EXPECT_TRUE(std::isnan(zero.x) && std::isnan(zero.y) && std::isnan(zero.z));
}

TEST(JPointTest, LerpRoundsEveryStepToFloat) {
    JPoint p(512, 384, 0);
    p.lerp(JPoint(0, 0, 0), 0.1f);
    // Each step rounds: 512 * 0.1f is about 51.2, and 512 - 51.2 lands on 460.799988.
    expectPointEq(JPoint(460.799988f, 345.600006f, 0), p);

    // 1 - 1e8 rounds to -1e8, so a full step lands on 0, not on the target.
    JPoint far(1e8f, 0, 0);
    far.lerp(JPoint(1, 0, 0), 1.0f);
    expectPointEq(JPoint(0, 0, 0), far);

    JPoint still(3.25f, -7.5f, 2);
    still.lerp(JPoint(100, 100, 100), 0.0f);
    expectPointEq(JPoint(3.25f, -7.5f, 2), still);
    // Lerping a point toward itself adds (p - p) * t = 0, so it stays put exactly.
    still.lerp(still, 0.37f);
    expectPointEq(JPoint(3.25f, -7.5f, 2), still);
}

TEST(JPointTest, LerpedReturnsWhatLerpStores) {
    const JPoint from(13.7f, -2.1f, 9.9f), to(-400.3f, 88.8f, 0.01f);
    // Values of t beyond 0 and 1 are included: lerped must match lerp for those as well and leave
    // its own point unchanged.
    for (float t : {0.1f, 0.5f, 0.9f, 1.0f, 1.7f, -0.3f}) {
        JPoint moved = from;
        moved.lerp(to, t);
        JPoint copy = from;
        expectPointEq(moved, copy.lerped(to, t));
        expectPointEq(from, copy);
    }
}

// Geometry. Where the values are irrational only nearness is asked of them;
// where an operation must give the same bits as another, bits are compared.
TEST(JPointGeometryTest, RotationsTurnAboutTheNamedAxis) {
    const float halfPi = float(M_PI / 2);
    JPoint z = JPoint(1, 0, 0).rotatedZ(halfPi);
    expectPointNear(JPoint(0, 1, 0), z);
    EXPECT_LT(z.x, 0.0f);  // the float half pi is a little more than pi/2
    expectPointNear(JPoint(0, 0, 1), JPoint(1, 0, 0).rotatedY(halfPi));
    expectPointNear(JPoint(0, 1, 0), JPoint(0, 0, 1).rotatedX(halfPi));
    // Rotating about z through the pivot (1, 0, 7) ignores the pivot's z: x goes from 1 past the
    // pivot to 1 before it, 0, and z keeps 3.
    expectPointNear(JPoint(0, 0, 3), JPoint(2, 0, 3).rotatedZ(float(M_PI), JPoint(1, 0, 7)));
    for (float angle : {0.3f, 2.0f, -5.0f}) {
        // The point lies on the y axis through the pivot, since its x and z equal the pivot's, so
        // every angle leaves it exactly where it was.
        expectPointEq(JPoint(1, 5, 2), JPoint(1, 5, 2).rotatedY(angle, JPoint(1, 0, 2)));
    }
    expectPointNear(JPoint(1.5f, -2.25f, 3), JPoint(1.5f, -2.25f, 3).rotatedX(0), 1e-6f);
}

TEST(JPointGeometryTest, OneArgumentAndInPlaceRotationsMatchTheTwoArgumentForm) {
    const JPoint p(3.5f, -1.25f, 8), pivot(0.5f, 2, -1);
    const float angle = 0.77f;
    // The one-argument forms must equal rotation about the origin bit for bit.
    expectPointEq(p.rotatedX(angle, JPoint()), p.rotatedX(angle));
    expectPointEq(p.rotatedY(angle, JPoint()), p.rotatedY(angle));
    expectPointEq(p.rotatedZ(angle, JPoint()), p.rotatedZ(angle));
    JPoint q = p;
    q.rotateX(angle, pivot);
    expectPointEq(p.rotatedX(angle, pivot), q);
    q = p;
    q.rotateY(angle, pivot);
    expectPointEq(p.rotatedY(angle, pivot), q);
    q = p;
    q.rotateZ(angle, pivot);
    expectPointEq(p.rotatedZ(angle, pivot), q);
}

TEST(JPointGeometryTest, AnglesAndDistances) {
    const float pi = float(M_PI), halfPi = float(M_PI / 2);
    const JPoint origin;
    // The results fit the angle of the offset in the x-y plane, with z playing no part: (0, 0, 9)
    // has no x or y offset and gives 0.
    EXPECT_EQ(halfPi, origin.angleTo(JPoint(0, 1, 0)));
    EXPECT_EQ(pi, origin.angleTo(JPoint(-1, 0, 0)));
    EXPECT_EQ(0.0f, origin.angleTo(JPoint(0, 0, 9)));

    // Compared as values because some of these zeros may carry a minus sign; the third component
    // comes back as the 4 that was passed in.
    expectPointValueEq(JPoint(-halfPi, 0, 4), JPoint(0, 1, 0).anglesTo(origin, 4));
    expectPointValueEq(JPoint(0, halfPi, 4), JPoint(1, 0, 0).anglesTo(origin, 4));
    expectPointValueEq(JPoint(0, 0, 4), JPoint(0, 0, 1).anglesTo(origin, 4));

    EXPECT_EQ(halfPi, JPoint(1, 0, 0).angleBetween(JPoint(0, 1, 0)));
    EXPECT_EQ(pi, JPoint(1, 0, 0).angleBetween(JPoint(-1, 0, 0)));
    EXPECT_TRUE(std::isnan(JPoint(1, 0, 0).angleBetween(JPoint(2, 0, 0))));

    // The offset is (1, 2, 2), and sqrt(1 + 4 + 4) = 3 exactly.
    EXPECT_EQ(3.0f, origin.distance(JPoint(1, 2, 2)));
    EXPECT_EQ(0.0f, JPoint(5, 6, 7).distance(JPoint(5, 6, 7)));
}

TEST(JPointGeometryTest, StretchAndMoveThrough) {
    const JPoint origin, p(4, 0, 0);
    // With p four units away, stretches of 2, 4 and 8 give x values of 4, 0 and -2.
    expectPointEq(JPoint(4, 0, 0), origin.lerpedByStretch(p, 2));
    expectPointEq(JPoint(0, 0, 0), origin.lerpedByStretch(p, 4));
    expectPointEq(JPoint(-2, 0, 0), origin.lerpedByStretch(p, 8));

    struct Case { JPoint from, through; float d; JPoint expected; };
    const Case cases[] = {
        {JPoint(0, 0, 0), JPoint(3, 4, 5), 5, JPoint(6, 8, 5)},
        {JPoint(0, 0, 0), JPoint(3, 4, 5), -5, JPoint(0, 0, 5)},
        {JPoint(0, 0, 0), JPoint(3, 4, 5), 0, JPoint(3, 4, 5)},
        {JPoint(3, 4, 1), JPoint(3, 4, 5), 2, JPoint(5, 4, 5)},
    };
    for (const Case& c : cases) {
        JPoint moved = c.from;
        moved.moveThrough(c.through, c.d);
        // The direction comes through rounding and trigonometry, so these are checked only for
        // nearness; a step of 0, below, must land exactly on "through".
        expectPointNear(c.expected, moved, 1e-6f);
    }
    JPoint exact(0, 0, 0);
    exact.moveThrough(JPoint(3, 4, 5), 0);
    expectPointEq(JPoint(3, 4, 5), exact);
}

TEST(JPointGeometryTest, CrossAbsSwapPrint) {
    expectPointEq(JPoint(0, 0, 1), JPoint(1, 0, 0).cross(JPoint(0, 1, 0)));
    expectPointEq(JPoint(0, 0, -1), JPoint(0, 1, 0).cross(JPoint(1, 0, 0)));

    JPoint a = JPoint(-1, -0.0f, 2).abs();
    expectPointEq(JPoint(1, 0, 2), a);
    // abs turns -0 into +0, not just any zero.
    EXPECT_FALSE(std::signbit(a.y));

    JPoint p(1, 2, 3), q(4, 5, 6);
    p.swap(q);
    expectPointEq(JPoint(4, 5, 6), p);
    expectPointEq(JPoint(1, 2, 3), q);

    std::ostringstream captured;
    // std::cout is pointed at the capture and restored before any assertion, so test failures
    // still print normally.
    std::streambuf* saved = std::cout.rdbuf(captured.rdbuf());
    JPoint(1.5f, -2, 0.1f).print();
    std::cout.rdbuf(saved);
    // Default stream formatting prints 0.1f as 0.1, with fields separated by " , ".
    EXPECT_EQ("JPoint(1.5 , -2 , 0.1)\n", captured.str());
}

}  // namespace
