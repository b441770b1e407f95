// The program's 27 strands for a million frames from a fixed seed: the
// shake cycles through 0..100 and, one frame in ten, every anchor is pulled
// a tenth of the way toward a point sweeping a 1920x1080 screen. Every mass
// position, velocity and anchor must stay finite. Prints the largest
// magnitudes met, a digest of the final state and the speed.
//
//     soak_simulation [frames]
//
// Every value is checked every frame. Once a mass is not finite, the next
// centroid and push make its whole strand NaN for good, so a sparser check
// would catch it too; but only checking every frame gives the true peaks
// and the first bad frame, for about a fifth more time than the steps alone.
#include "JStrand.h"
#include "ofRandom.h"

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const int kStrands = 27;
const long kDefaultFrames = 1000000;
const int kSeed = 1234;
const int kMaxShake = 100;
const int kPullEvery = 10;
const float kPull = 0.1f;

// The largest magnitude seen on each axis, and whether every value was
// finite. NaN fails both comparisons, so it never becomes the largest but
// clears finite. The axes are kept apart so that the three comparisons of a
// point do not wait on one another.
struct Extent {
    float largest[3] = {0, 0, 0};
    bool finite = true;
    void see(int axis, float v) {
        const float magnitude = std::fabs(v);
        finite &= magnitude <= FLT_MAX;
        if (magnitude > largest[axis]) largest[axis] = magnitude;
    }
    void see(const JPoint& p) {
        see(0, p.x);
        see(1, p.y);
        see(2, p.z);
    }
    void print(const char* what) const {
        const float overall = std::fmax(largest[0], std::fmax(largest[1], largest[2]));
        std::printf("largest |%s| %g (x %g, y %g, z %g)\n", what, double(overall), double(largest[0]),
                    double(largest[1]), double(largest[2]));
    }
};

// A Lissajous figure over the screen, as a restless pointer would draw it.
JPoint targetAt(long frame) {
    const double t = double(frame) * 0.003;
    return JPoint(float(960.0 + 900.0 * std::sin(3.0 * t)), float(540.0 + 500.0 * std::sin(2.0 * t)));
}

bool finite(const JPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

void reportFirstBad(const std::vector<JStrand*>& strands, long frame) {
    for (size_t s = 0; s < strands.size(); ++s) {
        const JStrand* strand = strands[s];
        if (!finite(strand->anchor)) {
            std::printf("frame %ld: strand %zu anchor (%g, %g, %g)\n", frame, s, double(strand->anchor.x),
                        double(strand->anchor.y), double(strand->anchor.z));
            return;
        }
        for (size_t i = 0; i < strand->masses.size(); ++i) {
            const JMass* m = strand->masses[i];
            if (!finite(*m) || !finite(m->vel)) {
                std::printf("frame %ld: strand %zu mass %zu at (%g, %g, %g) moving (%g, %g, %g)\n", frame,
                            s, i, double(m->x), double(m->y), double(m->z), double(m->vel.x),
                            double(m->vel.y), double(m->vel.z));
                return;
            }
        }
    }
}

uint64_t digestOf(const std::vector<JStrand*>& strands) {
    uint64_t h = 14695981039346656037ull;  // FNV-1a over the bits of every float
    auto mix = [&h](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        for (int b = 0; b < 4; ++b) h = (h ^ ((u >> (8 * b)) & 0xFFu)) * 1099511628211ull;
    };
    for (const JStrand* strand : strands) {
        for (float f : {strand->anchor.x, strand->anchor.y, strand->anchor.z}) mix(f);
        for (const JMass* m : strand->masses)
            for (float f : {m->x, m->y, m->z, m->vel.x, m->vel.y, m->vel.z}) mix(f);
    }
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::atol(argv[1]) : kDefaultFrames;
    if (frames <= 0) {
        std::fprintf(stderr, "usage: soak_simulation [frames > 0]\n");
        return 2;
    }

    ofSeedRandom(kSeed);
    // Never freed, as in the program.
    std::vector<JStrand*> strands;
    size_t masses = 0;
    for (int i = 0; i < kStrands; ++i) {
        strands.push_back(new JStrand(JPoint(float(252 + 20 * i), 384, 0)));
        masses += strands.back()->masses.size();
    }

    Extent position, velocity, anchor;
    const auto started = std::chrono::steady_clock::now();
    for (long frame = 0; frame < frames; ++frame) {
        const int shake = int(frame % (kMaxShake + 1));
        const bool pulled = frame % kPullEvery == 0;
        const JPoint target = targetAt(frame);
        for (JStrand* strand : strands) {
            strand->update(shake);
            if (pulled) strand->anchor.lerp(target, kPull);
            anchor.see(strand->anchor);
            for (const JMass* m : strand->masses) {
                position.see(*m);
                velocity.see(m->vel);
            }
        }
        if (!(position.finite && velocity.finite && anchor.finite)) {
            std::printf("soak_simulation: not finite after %ld frames\n", frame + 1);
            reportFirstBad(strands, frame);
            return 1;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::printf("soak_simulation: %ld frames of %d strands (%zu masses), seed %d, shake 0..%d\n", frames,
                kStrands, masses, kSeed, kMaxShake);
    position.print("position");
    velocity.print("velocity");
    anchor.print("anchor");
    std::printf("final state digest %016llx\n", static_cast<unsigned long long>(digestOf(strands)));
    std::printf("%.1f s, %.0f frames/s\n", seconds, double(frames) / seconds);
    return 0;
}
