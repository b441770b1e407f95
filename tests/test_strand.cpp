/*
 * Tests building and stepping JStrand with draws that are scripted or seeded. Construction takes
 * five draws, the mass count and then the colour, and the tests check the count, the colour, the
 * ring of masses and the spring's shared pointers. Step tests build through the fixture and then
 * feed update three draws for the anchor wander, or six while shaking, checking the wander order,
 * the shake offset, the pinned ends, the centroid push and the plane. The last test runs strands
 * and ReferenceStrand models from one seed and requires equal bits after 3000 steps.
 */
#include "JStrand.h"
#include "support/FloatBits.h"
#include "support/PointEq.h"
#include "support/Kept.h"
#include "support/ReferenceStrand.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

int unit(double u) { return ScriptedRandom::fromUnit(u); }

TEST(JStrandBuildTest, MassCountComesFromTheFirstDraw) {
    struct Case { int r; size_t count; };
    // The count is size_t(u * 40 + 35) with u = r / 32768: 0.5 gives 55, and 32767 gives about
    // 74.9988, truncated to 74.
    const Case cases[] = {{0, 35}, {unit(0.25), 45}, {unit(0.5), 55}, {32767, 74}};
    for (const Case& c : cases) {
        // One count draw and four colour draws; the constructor must take exactly these five.
        ScriptedRandom script({c.r, 0, 0, 0, 0});
        JStrand* strand = keep(new JStrand(JPoint(0, 0, 0)));
        EXPECT_EQ(c.count, strand->masses.size()) << "r = " << c.r;
        EXPECT_EQ(5u, script.draws());
    }
}

TEST(JStrandBuildTest, ColourTakesTheNextFourDrawsInOrder) {
    // The first five values build one strand (count 100, colour 1, 2, 3, 32767); the second strand
    // starts at 200 and takes zeros for its colour.
    ScriptedRandom script({100, 1, 2, 3, 32767, 200, 0, 0, 0, 0});
    JStrand* first = keep(new JStrand(JPoint(0, 0, 0)));
    EXPECT_EQ(1.0f / 32768, first->r);
    EXPECT_EQ(2.0f / 32768, first->g);
    EXPECT_EQ(3.0f / 32768, first->b);
    EXPECT_EQ(32767.0f / 32768, first->a);
    EXPECT_LT(first->a, 1.0f);
    JStrand* second = keep(new JStrand(JPoint(0, 0, 0)));
    // 200 / 32768 * 40 + 35 is about 35.24, so the second strand gets 35 masses.
    EXPECT_EQ(size_t(200.0f / 32768 * 40 + 35), second->masses.size());
    EXPECT_EQ(10u, script.draws());
}

TEST(JStrandBuildTest, MassesStartOneRadianApartOnAUnitCircle) {
    ScriptedRandom script({unit(0.5), 0, 0, 0, 0});
    JPoint origin(100, 200, 0);
    JStrand* strand = keep(new JStrand(origin));
    origin.x = 9999;  // the anchor is a copy
    expectPointEq(JPoint(100, 200, 0), strand->anchor);

    // Mass i starts at angle i radians around the anchor, so mass 0 lies one unit along +x.
    expectPointEq(JPoint(101, 200, 0), *strand->masses[0]);
    const JPoint approx[] = {JPoint(100.5403f, 200.8415f, 0), JPoint(99.5839f, 200.9093f, 0),
                             JPoint(99.0100f, 200.1411f, 0)};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(approx[i - 1].x, strand->masses[i]->x, 1e-4);
        EXPECT_NEAR(approx[i - 1].y, strand->masses[i]->y, 1e-4);
    }
    for (size_t i = 0; i < strand->masses.size(); ++i) {
        const JMass* m = strand->masses[i];
        // cos and sin in double, each rounded to float, then added in float.
        JPoint expected = JPoint(float(std::cos(double(i))), float(std::sin(double(i))), 0) +
                          JPoint(100, 200, 0);
        expectPointEq(expected, *m);
        expectPointEq(JPoint(), m->vel);
        EXPECT_NEAR(1.0, std::hypot(m->x - 100.0, m->y - 200.0), 1e-4);
    }
}

TEST(JStrandBuildTest, SpringSharesTheMassesInOrder) {
    ScriptedRandom script({unit(0.3), 0, 0, 0, 0});
    JStrand* strand = keep(new JStrand(JPoint(1, 2, 5)));
    ASSERT_NE(nullptr, strand->spring);
    EXPECT_EQ(0.5f, strand->spring->k);
    ASSERT_EQ(strand->masses.size(), strand->spring->masses.size());
    std::set<JMass*> distinct;
    for (size_t i = 0; i < strand->masses.size(); ++i) {
        // The spring holds the strand's own mass pointers in the same order, so a change made
        // through either list shows in both.
        EXPECT_EQ(strand->masses[i], strand->spring->masses[i]);
        EXPECT_EQ(5.0f, strand->masses[i]->z);
        distinct.insert(strand->masses[i]);
    }
    EXPECT_EQ(strand->masses.size(), distinct.size());
    EXPECT_EQ(5.0f, strand->anchor.z);
}

// A strand whose state the test sets by hand, stepped from scripted draws.
class JStrandStepTest : public ::testing::Test {
protected:
    // Scripts the count draw and four zero colour draws for the constructor; the default count
    // draw of 0 gives 35 masses.
    JStrand* build(JPoint origin, int countDraw = 0) {
        ScriptedRandom script({countDraw, 0, 0, 0, 0});
        return keep(new JStrand(origin));
    }
};

TEST_F(JStrandStepTest, DrawsThreeValuesOrSixWhileShaking) {
    JStrand* strand = build(JPoint(300, 300, 0));
    for (int shake : {0, 1, -1, 7, -30}) {
        // Six draws cover a shaking step; the trailing 0 makes a step that drew one extra value
        // show in the count.
        ScriptedRandom script({16384, 16384, 16384, 16384, 16384, 16384, 0});
        strand->update(shake);
        EXPECT_EQ(shake == 0 ? 3u : 6u, script.draws()) << "shake " << shake;
    }
}

TEST_F(JStrandStepTest, WanderDrawsZThenYThenX) {
    JStrand* strand = build(JPoint(0, 0, 0));
    // ofRandom(-1, 1) of r is -1 + 2r/32768: 0 gives -1, 16384 gives 0, 24576 gives 0.5.
    ScriptedRandom script({0, 16384, 24576});
    strand->update(0);
    expectPointEq(JPoint(0.5f, 0, -1), strand->anchor);
}

TEST_F(JStrandStepTest, ShakeOffsetIsHalfTheAmplitudeEachWay) {
    struct Case { int shake; int r; float offset; };
    // The wander draws 16384 (offset 0); the shake draw gives -h + 2h r / 32768.
    const Case cases[] = {{1, 0, -0.5f}, {1, 32767, 0.5f - 1.0f / 32768}, {3, 0, -1.5f},
                          {4, 8192, -1.0f}, {-4, 8192, -1.0f}, {30, 16384, 0.0f}};
    // With h = |shake| / 2, shake 4 and draw 8192 give -2 + 4 * 0.25 = -1, and shake -4 expects
    // the same, so only the magnitude counts.
    for (const Case& c : cases) {
        JStrand* strand = build(JPoint(0, 0, 0));
        ScriptedRandom script({16384, 16384, 16384, c.r, c.r, c.r});
        strand->update(c.shake);
        expectPointEq(JPoint(c.offset, c.offset, c.offset), strand->anchor);
    }
}

TEST_F(JStrandStepTest, NegativeShakeMatchesPositiveBitForBit) {
    std::vector<int> draws;
    std::srand(77);
    // Fifty shaking steps take six draws each, so 300 values from rand seeded with 77 feed both
    // runs identically.
    for (int i = 0; i < 6 * 50; ++i) draws.push_back(std::rand() >> 16);
    // Count draw 9000 gives size_t(9000 / 32768 * 40 + 35) = 45 masses in each strand.
    JStrand* plus = build(JPoint(400, 380, 0), 9000);
    JStrand* minus = build(JPoint(400, 380, 0), 9000);
    {
        ScriptedRandom script(draws);
        for (int i = 0; i < 50; ++i) plus->update(4);
    }
    {
        ScriptedRandom script(draws);
        for (int i = 0; i < 50; ++i) minus->update(-4);
    }
    expectPointEq(plus->anchor, minus->anchor);
    for (size_t i = 0; i < plus->masses.size(); ++i) {
        expectPointEq(*plus->masses[i], *minus->masses[i]);
        expectPointEq(plus->masses[i]->vel, minus->masses[i]->vel);
    }
}

TEST_F(JStrandStepTest, EndsArePinnedToTheAnchorTheStepBeganWith) {
    JStrand* strand = build(JPoint(250, 100, 7));
    ScriptedRandom script({12345, 999, 32000, 31000, 5, 17000}, true);
    for (int step = 0; step < 200; ++step) {
        const JPoint before = strand->anchor;
        strand->masses.front()->vel = JPoint(50, -50, 3);  // discarded by the pin
        // One step in three is unshaken and the others shake by 40, so the anchor both wanders and
        // shakes.
        strand->update(step % 3 == 0 ? 0 : 40);
        // Both ends equal the anchor read before the step, with z 0 rather than the anchor's z of
        // 7.
        expectPointEq(JPoint(before.x, before.y, 0), *strand->masses.front());
        expectPointEq(JPoint(before.x, before.y, 0), *strand->masses.back());
    }
    // The walk moved the anchor; the ends did not take its z.
    EXPECT_NE(7.0f, strand->anchor.z);
}

// Every mass at the centroid after the move: no direction to push along.
// The push is skipped, so nothing becomes NaN.
TEST_F(JStrandStepTest, MassOnTheCentroidGetsNoPush) {
    for (JPoint at : {JPoint(0, 0, 0), JPoint(8, 8, 0)}) {
        JStrand* strand = build(at);
        for (JMass* m : strand->masses) {
            m->set(at);
            m->vel = JPoint();
        }
        // Draws of 16384 make every wander offset zero, so the anchor stays where the masses are.
        ScriptedRandom script({16384}, true);
        strand->update(0);
        const size_t n = strand->masses.size();
        for (size_t i = 0; i < n; ++i) {
            const JMass* m = strand->masses[i];
            EXPECT_TRUE(std::isfinite(m->vel.x) && std::isfinite(m->vel.y) &&
                        std::isfinite(m->vel.z));
            // The ends also feel the chain's fixed points at the origin.
            if (i != 0 && i != n - 1) expectPointEq(JPoint(), m->vel);
        }
    }
}

TEST_F(JStrandStepTest, PushIsOnePixelAwayFromTheOldCentroid) {
    JStrand* strand = build(JPoint(0, 0, 0));
    for (JMass* m : strand->masses) {
        m->set(0, 0, 0);
        m->vel = JPoint();
    }
    // One mass moves fast to the right; its push must point along +x.
    JMass* fast = strand->masses[10];
    // Only mass 10 moves: it reaches x = 1000 while its neighbours and the old centroid stay at
    // the origin.
    fast->vel = JPoint(1000, 0, 0);
    const JMass* left = strand->masses[9];
    const JMass* right = strand->masses[11];
    ScriptedRandom script({16384}, true);
    strand->update(0);
    // velocity after: 1000 * 0.99 + push 1, then the spring pulls toward the
    // neighbours at the origin: 0.5 * (0 - 1000) twice.
    float vel = 1000.0f * 0.99f;
    vel += 1.0f;
    vel += (left->x - fast->x) * 0.5f;
    vel += (right->x - fast->x) * 0.5f;
    // 990 + 1 - 500 - 500 comes to about -9; the sum is built in the same order so each float
    // rounding matches bit for bit.
    EXPECT_EQ(bitsOf(vel), bitsOf(fast->vel.x));
    EXPECT_EQ(1000.0f, fast->x);
}

TEST_F(JStrandStepTest, StrandInThePlaneStaysInIt) {
    // Count draw 20000 gives 59 masses.
    JStrand* strand = build(JPoint(500, 400, 0), 20000);
    ScriptedRandom script({1, 30000, 16000, 7, 22222, 3}, true);
    for (int i = 0; i < 300; ++i) strand->update(i % 2 ? 12 : 0);
    // The wander moves the anchor in z, yet no mass gains a z position or a z velocity.
    EXPECT_NE(0.0f, strand->anchor.z);
    for (JMass* m : strand->masses) {
        EXPECT_EQ(0.0f, m->z);
        EXPECT_EQ(0.0f, m->vel.z);
    }
}

// The step against an array model written from the same arithmetic, from
// the same seeded draws, over thousands of steps, with and without shake
// and with an anchor pull between steps as the program does it.
TEST_F(JStrandStepTest, MatchesThePlainArrayModelBitForBit) {
    ofSeedRandom(20261215);
    std::vector<JStrand*> strands;
    for (int i = 0; i < 3; ++i)
        strands.push_back(keep(new JStrand(JPoint(252 + 20 * i, 384, 0))));
    std::vector<ReferenceStrand> models;
    for (JStrand* s : strands) models.push_back(ReferenceStrand::copyOf(*s));

    const unsigned seed = 4242;
    const int steps = 3000;
    // Steps 0 to 249 of every 500 run unshaken; the rest shake by (step / 7) % 60 - 30, between
    // -30 and 29, so step 250 gives 35 - 30 = 5.
    auto shakeAt = [](int step) { return step % 500 < 250 ? 0 : (step / 7) % 60 - 30; };
    auto pulled = [](int step) { return step % 10 == 0; };
    const JPoint target(600, 300);

    // Reseeding before each run gives the strands and the models one identical draw sequence;
    // within a step the strands draw in turn, as the models do.
    ofSeedRandom(seed);
    for (int step = 0; step < steps; ++step) {
        for (JStrand* s : strands) {
            s->update(shakeAt(step));
            if (pulled(step)) s->anchor.lerp(target, 0.1f);
        }
    }
    ofSeedRandom(seed);
    for (int step = 0; step < steps; ++step) {
        for (ReferenceStrand& m : models) {
            m.step(shakeAt(step));
            if (pulled(step)) {
                // The pull is written per axis as a + (target - a) * 0.1f; matching the strands
                // bit for bit requires lerp to give the same values.
                m.ax = m.ax + (target.x - m.ax) * 0.1f;
                m.ay = m.ay + (target.y - m.ay) * 0.1f;
                m.az = m.az + (target.z - m.az) * 0.1f;
            }
        }
    }
    // Anchors, positions and velocities must all match exactly after 3000 steps.
    for (size_t s = 0; s < strands.size(); ++s) {
        const ReferenceStrand& m = models[s];
        expectPointEq(JPoint(m.ax, m.ay, m.az), strands[s]->anchor);
        for (size_t i = 0; i < m.px.size(); ++i) {
            const JMass* mass = strands[s]->masses[i];
            expectPointEq(JPoint(m.px[i], m.py[i], m.pz[i]), *mass);
            expectPointEq(JPoint(m.vx[i], m.vy[i], m.vz[i]), mass->vel);
        }
    }
}

}  // namespace
