// Runs the real testApp on the real sound stream, without a window, and
// reports what the main thread sees of its loudness while buffers arrive.
//
//     audio_probe SECONDS
//
// It opens the stream as testApp::setup does, polls testApp::loudness for
// SECONDS, closes the stream, waits a little more and prints one line of
// key=value pairs:
//
//     calls          buffers received before close returned
//     late_calls     buffers received after close returned (must be 0)
//     bad_shape      buffers not of 256 frames x 2 channels
//     first          loudness of the first buffer (-1: none came)
//     max            largest loudness read by the main thread
//     median_last    median of the reads in the last second of polling
//     distinct       distinct values read
//     foreign_reads  reads that no buffer produced and that are not the
//                    initial 0 (must be 0: only whole values are published)
//     close_ms       how long ofSoundStreamClose took
//
// Close is called twice; the second call must do nothing.
#include "ofSoundStream.h"
#include "testApp.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Records every loudness the app publishes, in a table sized up front:
// the audio thread must not allocate or lock.
class CountingApp : public testApp {
public:
    static const int kMaxRecorded = 1 << 16;

    void audioReceived(float* input, int bufferSize, int nChannels) override {
        testApp::audioReceived(input, bufferSize, nChannels);
        if (closed.load()) late.fetch_add(1);
        if (bufferSize != 256 || nChannels != 2) badShape.fetch_add(1);
        const int n = calls.load(std::memory_order_relaxed);
        if (n < kMaxRecorded) produced[size_t(n)] = loudness.load(std::memory_order_relaxed);
        calls.store(n + 1);  // publishes produced[n] to the main thread
    }

    std::vector<int> produced = std::vector<int>(kMaxRecorded);
    std::atomic<int> calls{0};
    std::atomic<int> late{0};
    std::atomic<int> badShape{0};
    std::atomic<bool> closed{false};
};

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;

    CountingApp* app = new CountingApp();
    // What testApp::setup gives the audio path, without its window calls.
    app->leftChannel = new float[testApp::kChannelLength];
    app->rightChannel = new float[testApp::kChannelLength];
    app->loudness.store(0);
    ofSoundStreamSetup(0, 2, app, 44100, testApp::kChannelLength, 4);

    struct Read { double at; int value; };
    std::vector<Read> reads;
    reads.reserve(size_t(seconds * 1000) + 1000);
    const Clock::time_point start = Clock::now();
    for (;;) {
        const double at = std::chrono::duration<double>(Clock::now() - start).count();
        if (at >= seconds) break;
        reads.push_back({at, app->loudness.load(std::memory_order_relaxed)});
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    const Clock::time_point closeStart = Clock::now();
    ofSoundStreamClose();
    const double closeMs = std::chrono::duration<double, std::milli>(Clock::now() - closeStart).count();
    app->closed.store(true);
    const int calls = app->calls.load();
    ofSoundStreamClose();
    // Long enough for several buffer periods: a stray callback would show.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    std::set<int> produced(app->produced.begin(), app->produced.begin() + std::min(calls, int(CountingApp::kMaxRecorded)));
    std::set<int> distinct;
    std::vector<int> last;
    int maxRead = 0, foreign = 0;
    for (const Read& r : reads) {
        distinct.insert(r.value);
        maxRead = std::max(maxRead, r.value);
        if (r.value != 0 && produced.count(r.value) == 0) ++foreign;
        if (r.at >= seconds - 1.0) last.push_back(r.value);
    }
    std::sort(last.begin(), last.end());
    const int median = last.empty() ? 0 : last[last.size() / 2];

    std::printf("calls=%d late_calls=%d bad_shape=%d first=%d max=%d median_last=%d distinct=%zu "
                "foreign_reads=%d reads=%zu close_ms=%.0f\n",
                calls, app->late.load(), app->badShape.load(), calls > 0 ? app->produced[0] : -1,
                maxRead, median, distinct.size(), foreign, reads.size(), closeMs);
    std::fflush(stdout);
    delete app;
    return 0;
}
