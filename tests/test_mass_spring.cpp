/*
 * Checks the point masses and the spring chains that link them. A JMass step first adds its
 * velocity to its position, then adds the global gravity to the velocity and scales it by the
 * global damping; addForce and pullTowards change only the velocity. A JSpring pass pulls each
 * mass toward the one before it and then toward the one after it, with the start and end points
 * standing in at the two ends, and it changes velocities, never positions. WithGravity zeroes the
 * process-wide gravity before each test and restores it afterwards, so a test that sets gravity
 * cannot leak it into the next.
 */
#include "JMass.h"
#include "JSpring.h"
#include "support/FloatBits.h"
#include "support/PointEq.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The globals are process-wide; each test states the gravity it runs under.
class WithGravity : public ::testing::Test {
protected:
    void SetUp() override { saved_ = gravity; gravity = JPoint(0, 0, 0); }
    void TearDown() override { gravity = saved_; }
    JPoint saved_;
};

using JMassTest = WithGravity;

TEST_F(JMassTest, StartsAtRestWhereItIsPut) {
    JMass m(JPoint(3, 4, 0));
    expectPointEq(JPoint(3, 4, 0), m);
    expectPointEq(JPoint(0, 0, 0), m.vel);
    expectPointEq(JPoint(0, 0, 0), JMass().vel);
}

TEST_F(JMassTest, StepMovesBeforeItDamps) {
    JMass still(JPoint(2, 2, 2));
    for (int i = 0; i < 100; ++i) still.update();
    expectPointEq(JPoint(2, 2, 2), still);

    JMass m;
    m.vel = JPoint(1, 0, 0);
    m.update();
    expectPointEq(JPoint(1, 0, 0), m);
    // The position took the old velocity 1 before damping, and the velocity became 1 times
    // damping, which is 0.99.
    expectPointEq(JPoint(0.99f, 0, 0), m.vel);
    // Pins damping.x to an exact bit pattern, so a change to the constant fails here as well as in
    // the step above.
    EXPECT_EQ(0x3F7D70A4u, bitsOf(damping.x));
}

TEST_F(JMassTest, GravityIsAddedBeforeDamping) {
    gravity = JPoint(0, 1, 0);
    JMass m(JPoint(5, 5, 0));
    m.update();
    expectPointEq(JPoint(5, 5, 0), m);
    // Gravity comes before damping: (0 + 1) * damping gives 0.99, while the position has not moved
    // because the old velocity was zero.
    expectPointEq(JPoint(0, 0.99f, 0), m.vel);
    m.update();
    expectPointEq(JPoint(5, 5 + 0.99f, 0), m);
}

TEST_F(JMassTest, ForcesAddToVelocityOnly) {
    JMass m(JPoint(1, 1, 1));
    m.addForce(JPoint(0.5f, 0, 0));
    m.addForce(JPoint(0.25f, -1, 0));
    expectPointEq(JPoint(0.75f, -1, 0), m.vel);
    expectPointEq(JPoint(1, 1, 1), m);

    JMass p(JPoint(2, 3, 4));
    p.pullTowards(JPoint(2, 3, 4), 0.5f);
    expectPointEq(JPoint(0, 0, 0), p.vel);
    p.pullTowards(JPoint(12, 3, 4), 0.5f);
    // pullTowards adds (target - position) * k: (12 - 2) * 0.5 = 5 in x, and a target at the
    // position itself adds nothing.
    expectPointEq(JPoint(5, 0, 0), p.vel);
}

using JSpringTest = WithGravity;

TEST_F(JSpringTest, EmptyChainDoesNothing) {
    JSpring spring(0.5f);
    spring.update();
    EXPECT_TRUE(spring.masses.empty());
    expectPointEq(JPoint(), *spring.start);
    expectPointEq(JPoint(), *spring.end);
}

TEST_F(JSpringTest, LoneMassIsPulledTowardStartThenEnd) {
    JMass m(JPoint(3, -5, 2));
    JSpring spring(0.5f);
    spring.masses.push_back(&m);
    spring.update();
    // Start and end both sit at the origin here, so each pull is (0 - 3) * 0.5 = -1.5 in x; the
    // two together give -3, and likewise 5 and -2.
    expectPointEq(JPoint(-3, 5, -2), m.vel);
    expectPointEq(JPoint(3, -5, 2), m);
}

// Each mass takes its forward pull, then its backward pull, each rounded:
// the expected velocities are built the same way, one float at a time.
TEST_F(JSpringTest, PullsAreRoundedForwardThenBackward) {
    std::vector<JPoint> at = {JPoint(0.1f, 7.3f, -2.9f), JPoint(13.77f, 0.3f, 1e-3f),
                              JPoint(-5.5f, 99.1f, 3.3f), JPoint(1e5f, -0.7f, 0.2f)};
    std::vector<JMass> masses;
    // Pointers are taken only after every emplace_back, since a growing vector can move its
    // elements.
    for (JPoint p : at) masses.emplace_back(p);
    JSpring spring(0.5f);
    for (JMass& m : masses) spring.masses.push_back(&m);
    spring.update();

    const float k = 0.5f;
    for (size_t j = 0; j < at.size(); ++j) {
        JPoint before = j == 0 ? JPoint() : at[j - 1];
        JPoint after = j + 1 == at.size() ? JPoint() : at[j + 1];
        JPoint vel;
        // Both pulls use the original neighbour positions, which still hold because a pass never
        // moves a mass.
        vel += (before - at[j]) * k;
        vel += (after - at[j]) * k;
        expectPointEq(vel, masses[j].vel);
        expectPointEq(at[j], masses[j]);  // positions never move in a spring pass
    }
}

TEST_F(JSpringTest, MassAtTheMidpointKeepsItsVelocity) {
    JMass a(JPoint(-2, 0, 0)), mid(JPoint(0, 0, 0)), b(JPoint(2, 0, 0));
    mid.vel = JPoint(0.25f, 0.5f, 0);
    JSpring spring(0.75f);
    for (JMass* m : {&a, &mid, &b}) spring.masses.push_back(m);
    spring.update();
    // The pulls cancel exactly: (-2 - 0) * 0.75 + (2 - 0) * 0.75 = 0.
    expectPointEq(JPoint(0.25f, 0.5f, 0), mid.vel);
}

TEST_F(JSpringTest, ListConstructorCopiesPointersNotMasses) {
    JMass a(JPoint(1, 0, 0)), b(JPoint(0, 1, 0));
    std::deque<JMass*> chain = {&a, &b};
    JSpring spring(chain, 0.5f);
    // Changing the deque after construction leaves the spring's own copy of the pointers as it
    // was.
    chain.push_back(&a);
    chain.pop_front();
    ASSERT_EQ(2u, spring.masses.size());
    EXPECT_EQ(&a, spring.masses[0]);
    EXPECT_EQ(&b, spring.masses[1]);
    EXPECT_EQ(0.5f, spring.k);

    JSpring empty(std::deque<JMass*>(), 0.5f);
    EXPECT_TRUE(empty.masses.empty());
}

TEST_F(JSpringTest, DestroyingTheChainLeavesMassesAlive) {
    JMass m(JPoint(4, 4, 4));
    {
        JSpring* spring = new JSpring(0.5f);
        spring->masses.push_back(&m);
        delete spring;
    }
    // Deleting the spring leaves the mass it pointed to readable and unchanged.
    expectPointEq(JPoint(4, 4, 4), m);
}

}  // namespace
