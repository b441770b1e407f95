#include "ofRandom.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

namespace {
const int kSteps = 32768;

int drawFromRand() {
    // Keep the high bits: glibc's low bits are the weaker ones.
    const unsigned divisor = (unsigned(RAND_MAX) + 1u) / unsigned(kSteps);
    return int(unsigned(std::rand()) / divisor);
}

ofRandomSource source = drawFromRand;
}  // namespace

ofRandomSource ofSetRandomSource(ofRandomSource next) {
    ofRandomSource previous = source;
    source = next ? next : drawFromRand;
    return previous;
}

float ofRandomuf() { return float(source()) / float(kSteps); }

float ofRandom(float a, float b) {
    if (a == b) return a;
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    const int r = source();
    const float range = hi - lo;
    float value;
    if (std::isfinite(range)) {
        value = lo + (range * float(r)) / float(kSteps);
    } else {
        // The bounds are farther apart than a float can say.
        value = float(double(lo) + (double(hi) - double(lo)) * r / kSteps);
    }
    // Rounding can land on hi (for example when lo is far larger in
    // magnitude than the range); the upper bound stays excluded.
    if (!(value < hi)) value = std::nextafter(hi, lo);
    return value;
}

void ofSeedRandom() {
    auto ticks = std::chrono::steady_clock::now().time_since_epoch();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(ticks).count();
    std::srand(unsigned(ms));
}

void ofSeedRandom(int seed) { std::srand(unsigned(seed)); }
