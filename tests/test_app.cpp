/*
 * Drives testApp through the recording kit. It checks the setup order, the strand layout, shake
 * from loudness, mouse pulls, the shape structure of a drawn frame, numbered saves with
 * wraparound, exit, and audio input. AppTest clears the record and reseeds the random source
 * before every test. setUpApp sets the window size before setup, since setup reads it for every
 * strand. AudioTest uses an app that never ran setup and points its channels at guarded vectors
 * the fixture owns, so any write past 256 samples shows as a changed canary. Everything the app
 * never frees goes to keep().
 */
#include "support/FakeKit.h"
#include "support/FloatBits.h"
#include "support/Kept.h"
#include "ofRandom.h"
#include "testApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace {

class AppTest : public ::testing::Test {
protected:
    // The fixed seed makes the random draws during strand construction the same in every test.
    void SetUp() override {
        fakekit::reset();
        ofSeedRandom(99);
    }
    // The size must be in the record before setup() runs. The app is kept because nothing ever
    // frees it.
    testApp* setUpApp(int w = 1024, int h = 768) {
        fakekit::record().width = w;
        fakekit::record().height = h;
        testApp* app = keep(new testApp());
        app->setup();
        return app;
    }
};

TEST_F(AppTest, SetupOrderEndsWithTheSoundStream) {
    testApp* app = setUpApp();
    const std::vector<std::string>& calls = fakekit::record().calls;
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ("ofToggleFullscreen", calls[0]);
    EXPECT_EQ("ofEnableSmoothing", calls[1]);
    EXPECT_EQ("ofEnableAlphaBlending", calls[2]);
    // The stream is set up last, after all 27 strands exist.
    EXPECT_EQ("ofSoundStreamSetup", calls.back());
    // The size is read anew for every strand.
    EXPECT_EQ(27, std::count(calls.begin(), calls.end(), "ofGetWidth"));
    EXPECT_EQ(27, std::count(calls.begin(), calls.end(), "ofGetHeight"));
    // The values are in soundSetup's order: 0 outputs, 2 inputs, 44100 Hz, 256 frames, 4 buffers.
    // The app itself is handed over as the callback target.
    EXPECT_EQ((std::vector<int>{0, 2, 44100, 256, 4}), fakekit::record().soundSetup);
    EXPECT_EQ(app, fakekit::record().soundApp);

    EXPECT_EQ(27u, app->strands.size());
    EXPECT_FALSE(app->mouseDown);
    EXPECT_EQ(0, app->loudness.load());
    EXPECT_EQ(0, app->drawCount);
    EXPECT_NE(nullptr, app->leftChannel);
    EXPECT_NE(nullptr, app->rightChannel);
}

TEST_F(AppTest, StrandsAreLaidOutFromTheWindowSize) {
    struct Case { int w, h; float firstX, lastX, y; };
    // The cases fit first x = w/2 - 260 with integer halving: 1024 gives 252, 1023 gives 511 - 260
    // = 251, and 1920 gives 700. The last strand is 26 x 20 = 520 further on, and y is h/2.
    const Case cases[] = {{1024, 768, 252, 772, 384}, {1023, 767, 251, 771, 383},
                          {1920, 1080, 700, 1220, 540}};
    for (const Case& c : cases) {
        testApp* app = setUpApp(c.w, c.h);
        for (int i = 0; i < 27; ++i) {
            const JPoint anchor = app->strands[size_t(i)]->anchor;
            EXPECT_EQ(c.firstX + 20.0f * float(i), anchor.x) << c.w << "x" << c.h << " strand " << i;
            EXPECT_EQ(c.y, anchor.y);
            EXPECT_EQ(0.0f, anchor.z);
        }
        EXPECT_EQ(c.lastX, app->strands.back()->anchor.x);
    }
}

TEST(ShakeTest, TenthOfTheLoudnessTruncated) {
    struct Case { int loudness, shake; };
    // The shake is loudness/10, truncated: 19 gives 1, and INT_MAX gives 214748364 with no
    // overflow.
    const Case cases[] = {{0, 0}, {9, 0}, {10, 1}, {19, 1}, {25, 2}, {99, 9},
                          {100, 10}, {1000, 100}, {512, 51}, {INT_MAX, 214748364}};
    for (const Case& c : cases) EXPECT_EQ(c.shake, testApp::shakeFor(c.loudness)) << c.loudness;
}

// One flag covers every button, so any release clears it while another button is still held. Moves
// and drags never set it.
TEST_F(AppTest, MouseFlagFollowsTheLastPressOrRelease) {
    testApp* app = setUpApp();
    app->mousePressed(10, 10, 0);  // left
    EXPECT_TRUE(app->mouseDown);
    app->mousePressed(10, 10, 2);  // right as well
    EXPECT_TRUE(app->mouseDown);
    app->mouseReleased();          // right released, left still held
    EXPECT_FALSE(app->mouseDown);
    app->mouseReleased();
    EXPECT_FALSE(app->mouseDown);
    app->mouseMoved(50, 50);
    app->mouseDragged(60, 60, 0);
    EXPECT_FALSE(app->mouseDown);
}

// Reseeding to 5 right before app->update() and again after the twin's setup lets both consume
// identical draws. Setup draws random values too, so the second reseed must come after setUpApp.
// Loudness is still 0, so the twin steps with shake 0.
TEST_F(AppTest, HeldButtonPullsEveryAnchorATenthOfTheWay) {
    testApp* app = setUpApp();
    std::vector<JPoint> before;
    for (JStrand* s : app->strands) before.push_back(s->anchor);
    app->mouseX = 600;
    app->mouseY = 300;
    app->mouseDown = true;
    ofSeedRandom(5);
    app->update();
    // Replay the same steps on copies and pull them by hand.
    testApp* twin = setUpApp();
    ofSeedRandom(5);
    for (size_t i = 0; i < twin->strands.size(); ++i) {
        twin->strands[i]->update(0);
        JPoint anchor = twin->strands[i]->anchor;
        JPoint target(600, 300);
        JPoint expected = anchor + (target - anchor) * 0.1f;
        EXPECT_EQ(bitsOf(expected.x), bitsOf(app->strands[i]->anchor.x));
        EXPECT_EQ(bitsOf(expected.y), bitsOf(app->strands[i]->anchor.y));
    }
}

// Traced: x is 512 + 88 x 0.1 = 520.8, y is 384 - 84 x 0.1 = 375.6, and z is 2 + (0 - 2) x 0.1 =
// 1.8, since the target's z defaults to 0. Each must equal the nearest float exactly.
TEST(PullTest, AnchorMovesToTheNearestFloats) {
    JPoint anchor(512, 384, 2);
    anchor.lerp(JPoint(600, 300), 0.1f);
    EXPECT_EQ(520.8f, anchor.x);
    EXPECT_EQ(375.6f, anchor.y);
    EXPECT_EQ(1.8f, anchor.z);
}

// A frame is one shape of 28 contours, the 27 strand loops plus a trailing empty one, followed by
// 27 single-contour shapes, one per loop. Every mass is therefore sent twice. The record is
// cleared after update so only draw's calls are counted.
TEST_F(AppTest, FrameMakesOneShapeOfAllLoopsThenOnePerLoop) {
    testApp* app = setUpApp();
    app->update();
    fakekit::record().shapes.clear();
    fakekit::record().vertices = 0;
    fakekit::record().calls.clear();
    app->draw();

    const auto& shapes = fakekit::record().shapes;
    ASSERT_EQ(28u, shapes.size());
    ASSERT_EQ(28u, shapes[0].contourSizes.size());
    int masses = 0;
    for (size_t i = 0; i < 27; ++i) {
        const int n = int(app->strands[i]->masses.size());
        EXPECT_EQ(n, shapes[0].contourSizes[i]);
        ASSERT_EQ(1u, shapes[i + 1].contourSizes.size());
        EXPECT_EQ(n, shapes[i + 1].contourSizes[0]);
        masses += n;
    }
    EXPECT_EQ(0, shapes[0].contourSizes.back());
    EXPECT_EQ(2 * masses, fakekit::record().vertices);
    const auto& calls = fakekit::record().calls;
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ("ofBackground 0 0 0", calls[0]);
    EXPECT_EQ("ofSetColor 255 255 255", calls[1]);
    // drawCount advances once per draw, and the two updates in between leave it unchanged.
    EXPECT_EQ(1, app->drawCount);
    app->update();
    app->update();
    app->draw();
    EXPECT_EQ(2, app->drawCount);
}

TEST_F(AppTest, KeySSavesTheNumberedFrame) {
    testApp* app = setUpApp(1920, 1080);
    struct Case { int drawCount; const char* name; };
    // Names are zero-padded to five digits. Wider numbers run past the padding, and INT_MIN keeps
    // its minus sign.
    const Case cases[] = {{42, "frame00042.png"}, {7, "frame00007.png"},
                          {123456, "frame123456.png"}, {0, "frame00000.png"},
                          {INT_MIN, "frame-2147483648.png"}};
    for (const Case& c : cases) {
        fakekit::record().savedNames.clear();
        app->drawCount = c.drawCount;
        app->keyPressed('s');
        ASSERT_EQ(1u, fakekit::record().savedNames.size());
        EXPECT_EQ(c.name, fakekit::record().savedNames[0]);
    }
    // The screen is grabbed at the window size before every save.
    EXPECT_EQ("grabScreen 1920 1080", fakekit::record().calls.back());

    fakekit::record().savedNames.clear();
    // Only lowercase 's' (115) saves. 'S', escape, 's' + 256, other shifted codes and a key
    // release do nothing.
    for (int key : {int('S'), 27, 256 + 1, 256 + 100, 115 + 256}) app->keyPressed(key);
    app->keyReleased('s');
    EXPECT_TRUE(fakekit::record().savedNames.empty());
}

// An installation runs for weeks: past INT_MAX the count wraps, without
// an overflow (the sanitizer build would stop on one), and the next saves
// take the negative names.
TEST_F(AppTest, DrawCountWrapsPastTheLargestInt) {
    // Three draws from INT_MAX - 1 end at INT_MIN + 1. The save is named from the current count,
    // so it gives frame-2147483647.
    testApp* app = setUpApp(1920, 1080);
    app->drawCount = INT_MAX - 1;
    app->draw();
    EXPECT_EQ(INT_MAX, app->drawCount);
    app->draw();
    EXPECT_EQ(INT_MIN, app->drawCount);
    app->draw();
    EXPECT_EQ(INT_MIN + 1, app->drawCount);
    fakekit::record().savedNames.clear();
    app->keyPressed('s');
    EXPECT_EQ(std::vector<std::string>{"frame-2147483647.png"}, fakekit::record().savedNames);
}

TEST_F(AppTest, ExitClosesTheStream) {
    testApp* app = setUpApp();
    fakekit::record().calls.clear();
    // exit only closes the stream; no other kit call is made.
    app->exit();
    EXPECT_EQ(std::vector<std::string>{"ofSoundStreamClose"}, fakekit::record().calls);
    // The app frees neither its strands nor its channels; they outlive it.
    for (JStrand* strand : app->strands) keep(strand);
    keep(app->leftChannel);
    keep(app->rightChannel);
    delete app;
}

// audioReceived, driven directly. The channel buffers carry guard cells
// past their 256 elements, and the input holds exactly bufferSize x
// nChannels samples, so a sanitizer build sees any read past it.
class AudioTest : public ::testing::Test {
protected:
    // 16 canary cells follow the 256 samples of each channel. kCanary is a value no test input
    // produces.
    static const int kGuard = 16;
    static constexpr float kCanary = -12345.0f;

    // setup() is never run here, so no strands are built, and the channels point into the
    // fixture's own vectors.
    void SetUp() override {
        left.assign(256 + kGuard, kCanary);
        right.assign(256 + kGuard, kCanary);
        app.leftChannel = left.data();
        app.rightChannel = right.data();
    }
    void expectGuardsIntact() {
        for (int i = 256; i < 256 + kGuard; ++i) {
            EXPECT_EQ(kCanary, left[size_t(i)]);
            EXPECT_EQ(kCanary, right[size_t(i)]);
        }
    }
    // An empty vector is passed as a null pointer, to exercise the no-input path.
    int loudnessOf(std::vector<float> input, int frames, int channels) {
        app.audioReceived(input.empty() ? nullptr : input.data(), frames, channels);
        return app.loudness.load();
    }

    testApp app;
    std::vector<float> left, right;
};

std::vector<float> filled(size_t n, float v) { return std::vector<float>(n, v); }

// Spreads count values evenly: n=512 and count=10 set every 51st index, 0, 51, ..., 459, and leave
// the rest at rest.
std::vector<float> withSome(size_t n, size_t count, float v, float rest = 0) {
    std::vector<float> samples(n, rest);
    for (size_t i = 0; i < count; ++i) samples[i * (n / count)] = v;
    return samples;
}

TEST_F(AudioTest, LoudnessIsTheTruncatedSumOfMagnitudes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float subnormal = std::numeric_limits<float>::denorm_min();
    struct Case { const char* what; std::vector<float> input; int frames, channels, loudness; };
    // Loudness is the sum of |sample| over frames x channels, truncated. 512 x 0.1 = 51.2 gives
    // 51, and 512 x 0.999 gives 511. Non-finite samples add nothing: 4 NaNs leave 508 x 0.5 = 254.
    // Sums beyond int clamp, so 2e9 fits while 3e9 gives INT_MAX. Subnormals sum below 1. Bad
    // shapes or no input give 0. All 1024 frames count, even though only 256 are copied.
    const Case cases[] = {
        {"silence", filled(512, 0), 256, 2, 0},
        {"0.1 everywhere", filled(512, 0.1f), 256, 2, 51},
        {"-0.1 everywhere", filled(512, -0.1f), 256, 2, 51},
        {"0.999 everywhere", filled(512, 0.999f), 256, 2, 511},
        {"full scale", filled(512, -1.0f), 256, 2, 512},
        {"ten at -1", withSome(512, 10, -1.0f), 256, 2, 10},
        {"nine at -1", withSome(512, 9, -1.0f), 256, 2, 9},
        {"two of 0.6", withSome(512, 2, 0.6f), 256, 2, 1},
        {"one of 1.5", withSome(512, 1, 1.5f), 256, 2, 1},
        {"NaN adds nothing", withSome(512, 4, nan, 0.5f), 256, 2, 254},
        {"+inf adds nothing", withSome(512, 4, inf, 0.5f), 256, 2, 254},
        {"-inf adds nothing", withSome(512, 4, -inf, 0.5f), 256, 2, 254},
        {"1e30 clamps", withSome(512, 1, 1e30f), 256, 2, INT_MAX},
        {"-1e30 clamps", withSome(512, 1, -1e30f), 256, 2, INT_MAX},
        {"all NaN", filled(512, nan), 256, 2, 0},
        {"all infinite", filled(512, -inf), 256, 2, 0},
        {"largest floats clamp", filled(512, std::numeric_limits<float>::max()), 256, 2, INT_MAX},
        {"just under the int range", withSome(512, 2, 1e9f), 256, 2, 2000000000},
        {"just over the int range", withSome(512, 3, 1e9f), 256, 2, INT_MAX},
        {"subnormal", filled(512, subnormal), 256, 2, 0},
        {"negative subnormal", filled(512, -subnormal), 256, 2, 0},
        {"zero frames", filled(512, 1.0f), 0, 2, 0},
        {"negative frames", filled(512, 1.0f), -1, 2, 0},
        {"most negative frames", filled(512, 1.0f), INT_MIN, 2, 0},
        {"one frame", filled(2, 1.0f), 1, 2, 2},
        {"255 frames", filled(510, 1.0f), 255, 2, 510},
        {"257 frames", filled(514, 1.0f), 257, 2, 514},
        {"1024 frames", filled(2048, 0.5f), 1024, 2, 1024},
        {"mono", filled(256, 1.0f), 256, 1, 256},
        {"mono, 257 frames", filled(257, 1.0f), 257, 1, 257},
        {"mono, one frame", filled(1, 1.0f), 1, 1, 1},
        {"three channels", filled(768, 1.0f), 256, 3, 768},
        {"eight channels", filled(2048, 0.25f), 256, 8, 512},
        {"eight channels, one frame", filled(8, 1.0f), 1, 8, 8},
        {"no channels", filled(512, 1.0f), 256, 0, 0},
        {"negative channels", filled(512, 1.0f), 256, -2, 0},
        {"most negative channels", filled(512, 1.0f), 256, INT_MIN, 0},
        {"no frames and no channels", filled(512, 1.0f), 0, 0, 0},
        {"negative frames and channels", filled(512, 1.0f), -256, -2, 0},
        {"no input", {}, 256, 2, 0},
        {"no input, no frames", {}, 0, 2, 0},
    };
    for (const Case& c : cases) {
        // Storing 777 first shows that every call overwrites loudness, including with 0 for bad
        // shapes.
        app.loudness.store(777);
        EXPECT_EQ(c.loudness, loudnessOf(c.input, c.frames, c.channels)) << c.what;
        // The follow-up good buffer of 51 shows that no case leaves state that changes the next
        // result.
        expectGuardsIntact();
        // A good buffer afterwards gives its normal loudness.
        EXPECT_EQ(51, loudnessOf(filled(512, 0.1f), 256, 2)) << "after " << c.what;
    }
}

TEST_F(AudioTest, ShapesWithNothingToReadLeaveTheChannelsAlone) {
    struct Case { const char* what; bool input; int frames, channels; };
    const Case cases[] = {
        {"zero frames", true, 0, 2},         {"negative frames", true, -1, 2},
        {"no channels", true, 256, 0},       {"negative channels", true, 256, -2},
        {"both negative", true, -256, -2},   {"no input", false, 256, 2},
    };
    // A valid first call fills both channels with 0.25. None of the invalid calls with 0.75 may
    // change them.
    std::vector<float> earlier(512, 0.25f);
    app.audioReceived(earlier.data(), 256, 2);
    std::vector<float> other(512, 0.75f);
    for (const Case& c : cases) {
        app.audioReceived(c.input ? other.data() : nullptr, c.frames, c.channels);
        for (int k = 0; k < 256; ++k) {
            ASSERT_EQ(0.25f, left[size_t(k)]) << c.what << " at " << k;
            ASSERT_EQ(0.25f, right[size_t(k)]) << c.what << " at " << k;
        }
        expectGuardsIntact();
    }
}

TEST_F(AudioTest, ChannelsAreCopiedFrameByFrame) {
    std::vector<float> input(512);
    // Interleaved samples with alternating sign: even indices are the left channel, odd ones the
    // right.
    for (size_t i = 0; i < input.size(); ++i) input[i] = float(i) / 1024.0f * (i % 2 ? -1 : 1);
    app.audioReceived(input.data(), 256, 2);
    for (size_t k = 0; k < 256; ++k) {
        EXPECT_EQ(input[2 * k], left[k]);
        EXPECT_EQ(input[2 * k + 1], right[k]);
    }
    // Zero frames leave the buffers as they were.
    std::vector<float> other(512, 0.75f);
    app.audioReceived(other.data(), 0, 2);
    // left[1] still holds input[2] from the first call.
    EXPECT_EQ(input[2], left[1]);
    // Longer buffers fill only the first 256 frames.
    std::vector<float> longer(2048, 0.5f);
    app.audioReceived(longer.data(), 1024, 2);
    EXPECT_EQ(0.5f, left[255]);
    expectGuardsIntact();
    // Mono feeds both channels; eight channels give channels 0 and 1.
    std::vector<float> mono(256);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = float(i) / 256.0f;
    app.audioReceived(mono.data(), 256, 1);
    EXPECT_EQ(mono[9], left[9]);
    EXPECT_EQ(mono[9], right[9]);
    std::vector<float> eight(256 * 8);
    for (size_t i = 0; i < eight.size(); ++i) eight[i] = float(i % 8);
    app.audioReceived(eight.data(), 256, 8);
    EXPECT_EQ(0.0f, left[100]);
    // With eight channels, channel 0 goes to left and channel 1 to right; the rest are skipped.
    EXPECT_EQ(1.0f, right[100]);
    expectGuardsIntact();
}

}  // namespace
