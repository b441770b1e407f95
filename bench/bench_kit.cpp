// The audio slot on one buffer of the stream, and one saved frame.
//   BM_AudioReceived  testApp::audioReceived on 256 stereo frames, as the
//                     stream delivers them: ordinary input, and input with
//                     some samples that are not finite.
//   BM_SavePng        ofImage::saveImage of a 1920x1080 picture like the
//                     program's (loops filled by the odd rule in white, then
//                     blended in their colours over black): encode and write.
#include "ofImage.h"
#include "testApp.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <vector>

namespace fs = std::filesystem;

namespace {

void BM_AudioReceived(benchmark::State& state) {
    const bool nonFinite = state.range(0) != 0;
    testApp app;
    app.leftChannel = new float[testApp::kChannelLength];
    app.rightChannel = new float[testApp::kChannelLength];
    std::vector<float> buffer(2 * 256);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = 0.3f * float(std::sin(double(i / 2) * 0.0627)) + noise(random);
    if (nonFinite) {
        for (std::size_t i = 3; i < buffer.size(); i += 37)
            buffer[i] = (i % 2) ? std::numeric_limits<float>::quiet_NaN()
                                : std::numeric_limits<float>::infinity();
    }
    for (auto _ : state) {
        app.audioReceived(buffer.data(), 256, 2);
        benchmark::ClobberMemory();
    }
    state.SetLabel(nonFinite ? "256 stereo frames, some not finite" : "256 stereo frames");
    delete[] app.leftChannel;
    delete[] app.rightChannel;
}
BENCHMARK(BM_AudioReceived)->Arg(0)->Arg(1);

// 27 discs over black: white where an odd number cover a pixel, then each
// disc's colour at half its opacity, in order.
void paintLoops(ofImage& image) {
    const int w = 1920, h = 1080;
    image.width = w;
    image.height = h;
    image.pixels.assign(std::size_t(w) * h * 3, 0);
    struct Disc { float x, y, r, c[3], a; };
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<Disc> discs;
    for (int i = 0; i < 27; ++i)
        discs.push_back({300 + 500 * unit(random), 200 + 400 * unit(random), 250 + 250 * unit(random),
                         {unit(random), unit(random), unit(random)}, unit(random)});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float rgb[3] = {0, 0, 0};
            int inside = 0;
            for (const Disc& d : discs)
                inside += (x - d.x) * (x - d.x) + (y - d.y) * (y - d.y) < d.r * d.r;
            if (inside % 2) rgb[0] = rgb[1] = rgb[2] = 1;
            for (const Disc& d : discs) {
                if ((x - d.x) * (x - d.x) + (y - d.y) * (y - d.y) >= d.r * d.r) continue;
                const float a = d.a * 0.5f;
                for (int k = 0; k < 3; ++k) rgb[k] = d.c[k] * a + rgb[k] * (1 - a);
            }
            unsigned char* p = &image.pixels[(std::size_t(y) * w + x) * 3];
            for (int k = 0; k < 3; ++k) p[k] = (unsigned char)std::lround(rgb[k] * 255);
        }
}

void BM_SavePng(benchmark::State& state) {
    ofImage image;
    paintLoops(image);
    const fs::path previous = fs::current_path();
    char pattern[] = "/tmp/bench_kit_XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    fs::current_path(pattern);
    fs::create_directory("data");
    for (auto _ : state) {
        if (!image.saveImage("frame.png")) {
            state.SkipWithError("save failed");
            break;
        }
    }
    std::error_code error;
    const auto bytes = fs::file_size("data/frame.png", error);
    if (!error) state.counters["bytes"] = double(bytes);
    fs::current_path(previous);
    fs::remove_all(pattern);
    ofImageShutdown();
}
BENCHMARK(BM_SavePng)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
