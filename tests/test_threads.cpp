// testApp with its audio slot called on a second thread, as the sound stream
// does, while the main thread steps and draws frames. The loudness must be
// the only state the two threads share: a thread-sanitizer build reports
// any other. The progress flags are relaxed on purpose, so that they order
// nothing and cannot hide a race from it; only the join does.
#include "support/FakeKit.h"
#include "support/Kept.h"
#include "ofRandom.h"
#include "testApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <set>
#include <thread>
#include <vector>

namespace {

const int kFrames = 256;  // frames per buffer, as the program asks for
const int kChannels = 2;
const int kLevels = 8;

// Buffer k holds +m/16 on the left and -m/16 on the right, m = k % 8: exact
// sums, so buffer k's loudness is 512 * m / 16 = 32 m.
float sampleOf(int buffer) { return float(buffer % kLevels) / 16.0f; }
int loudnessOf(int buffer) { return 32 * (buffer % kLevels); }

TEST(ThreadTest, AudioSlotRunsBesideTheFrames) {
    fakekit::reset();
    ofSeedRandom(7);
    testApp* app = keep(new testApp());
    app->setup();
    ofBaseApp* slot = fakekit::record().soundApp;  // what the stream would call
    ASSERT_EQ(app, slot);

    std::atomic<int> delivered{0};
    std::atomic<bool> stop{false};
    const int kMinBuffers = 64;
    std::thread audio([&] {
        std::vector<float> input(size_t(kFrames * kChannels));
        for (int k = 0; !stop.load(std::memory_order_relaxed) || k < kMinBuffers; ++k) {
            for (size_t i = 0; i < input.size(); ++i)
                input[i] = i % 2 ? -sampleOf(k) : sampleOf(k);
            slot->audioReceived(input.data(), kFrames, kChannels);
            delivered.store(k + 1, std::memory_order_relaxed);
            std::this_thread::yield();
        }
    });

    // Every frame below runs while buffers keep arriving: the audio thread
    // goes on until told to stop, which comes after the last frame.
    while (delivered.load(std::memory_order_relaxed) == 0) std::this_thread::yield();
    std::set<int> published;
    for (int k = 0; k < kLevels; ++k) published.insert(loudnessOf(k));
    const int kMainFrames = 300;
    for (int frame = 0; frame < kMainFrames; ++frame) {
        const int level = app->loudness.load(std::memory_order_relaxed);
        EXPECT_EQ(1u, published.count(level)) << "frame " << frame << " read " << level;
        app->update();
        fakekit::record().calls.clear();
        fakekit::record().shapes.clear();
        app->draw();
    }
    stop.store(true, std::memory_order_relaxed);
    audio.join();

    const int last = delivered.load() - 1;
    ASSERT_GE(last + 1, kMinBuffers);
    EXPECT_EQ(loudnessOf(last), app->loudness.load());
    for (int i = 0; i < testApp::kChannelLength; ++i) {
        EXPECT_EQ(sampleOf(last), app->leftChannel[i]) << i;
        EXPECT_EQ(-sampleOf(last), app->rightChannel[i]) << i;
    }
    EXPECT_EQ(kMainFrames, app->drawCount);
    for (JStrand* strand : app->strands)
        for (JMass* mass : strand->masses)
            EXPECT_TRUE(std::isfinite(mass->x) && std::isfinite(mass->y) && std::isfinite(mass->z));
}

}  // namespace
