#include "JStrand.h"

#include "ofRandom.h"

#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
const float kStiffness = 0.5f;
const float kPushStrength = 1.0f;
const float kCountFactor = 40.0f;
const float kCountAddend = 35.0f;
}  // namespace

JStrand::JStrand(JPoint origin) : spring(nullptr), anchor(origin), r(0), g(0), b(0), a(0) {
    gravity.y = 0;

    const int count = int(ofRandomuf() * kCountFactor + kCountAddend);
    // Masses start one radian apart on a circle of radius 1 round the anchor.
    for (int i = 0; i < count; ++i) {
        double angle = double(i);
        JPoint onCircle(float(std::cos(angle)), float(std::sin(angle)), 0);
        masses.push_back(new JMass(onCircle + anchor));
    }

    spring = new JSpring(kStiffness);
    for (JMass* mass : masses) spring->masses.push_back(mass);

    r = ofRandomuf();
    g = ofRandomuf();
    b = ofRandomuf();
    a = ofRandomuf();
}

JStrand::~JStrand() { delete spring; }

namespace {
// Adds one random offset to the anchor, drawn z first, then y, then x.
void wander(JPoint& anchor, float lo, float hi) {
    float dz = ofRandom(lo, hi);
    float dy = ofRandom(lo, hi);
    float dx = ofRandom(lo, hi);
    anchor += JPoint(dx, dy, dz);
}
}  // namespace

namespace {
// Push one mass a pixel away from the centroid, along the line from the
// centroid to its position. On the centroid itself there is no direction:
// no push, so the velocity stays finite.
void pushAway(JMass* mass, JPoint centroid) {
    JPoint inward = centroid - *mass;
    if (inward.x == 0 && inward.y == 0 && inward.z == 0) return;
    inward.normalize();
    mass->addForce(-inward * kPushStrength);
}

#if defined(__SSE2__)
// pushAway for four masses at once: the same float and double operations
// in the same order, so the same bits, with the divisions and square roots
// (the step's costliest work) done two and four lanes at a time.
void pushAwayFour(JMass* const* four, JPoint centroid) {
    const __m128 inwardX = _mm_sub_ps(_mm_set1_ps(centroid.x),
                                      _mm_setr_ps(four[0]->x, four[1]->x, four[2]->x, four[3]->x));
    const __m128 inwardY = _mm_sub_ps(_mm_set1_ps(centroid.y),
                                      _mm_setr_ps(four[0]->y, four[1]->y, four[2]->y, four[3]->y));
    const __m128 inwardZ = _mm_sub_ps(_mm_set1_ps(centroid.z),
                                      _mm_setr_ps(four[0]->z, four[1]->z, four[2]->z, four[3]->z));

    // length = float(sqrt((x*x + y*y) + z*z)), squares and sums in double.
    auto squaredLength = [&](auto widen) {
        const __m128d x = widen(inwardX), y = widen(inwardY), z = widen(inwardZ);
        const __m128d sum = _mm_add_pd(_mm_mul_pd(x, x), _mm_mul_pd(y, y));
        return _mm_add_pd(sum, _mm_mul_pd(z, z));
    };
    const __m128d low = squaredLength([](__m128 v) { return _mm_cvtps_pd(v); });
    const __m128d high = squaredLength([](__m128 v) { return _mm_cvtps_pd(_mm_movehl_ps(v, v)); });
    const __m128 length = _mm_movelh_ps(_mm_cvtpd_ps(_mm_sqrt_pd(low)),
                                        _mm_cvtpd_ps(_mm_sqrt_pd(high)));

    const __m128 signBit = _mm_set1_ps(-0.0f);
    const __m128 strength = _mm_set1_ps(kPushStrength);
    const __m128 pushX = _mm_mul_ps(_mm_xor_ps(_mm_div_ps(inwardX, length), signBit), strength);
    const __m128 pushY = _mm_mul_ps(_mm_xor_ps(_mm_div_ps(inwardY, length), signBit), strength);
    const __m128 pushZ = _mm_mul_ps(_mm_xor_ps(_mm_div_ps(inwardZ, length), signBit), strength);

    const __m128 zero = _mm_setzero_ps();
    const int onCentroid = _mm_movemask_ps(_mm_and_ps(
        _mm_and_ps(_mm_cmpeq_ps(inwardX, zero), _mm_cmpeq_ps(inwardY, zero)),
        _mm_cmpeq_ps(inwardZ, zero)));

    alignas(16) float px[4], py[4], pz[4];
    _mm_store_ps(px, pushX);
    _mm_store_ps(py, pushY);
    _mm_store_ps(pz, pushZ);
    for (int lane = 0; lane < 4; ++lane) {
        if (onCentroid & (1 << lane)) continue;
        four[lane]->addForce(JPoint(px[lane], py[lane], pz[lane]));
    }
}
#endif
}  // namespace

void JStrand::update(int shake) {
    const std::size_t count = masses.size();

    // The centroid of the positions the previous step left, ends included,
    // summed in index order. Each mass's old position is added before it
    // moves, so the sum and the moves share one sweep.
    JPoint centroid;
    for (JMass* mass : masses) {
        centroid += *mass;
        mass->update();
    }
    centroid = centroid / float(count);

    // Push each mass one pixel per step away from the old centroid, along
    // the line to its new position.
    auto it = masses.begin();
#if defined(__SSE2__)
    for (std::size_t left = count; left >= 4; left -= 4) {
        JMass* const four[4] = {it[0], it[1], it[2], it[3]};
        pushAwayFour(four, centroid);
        it += 4;
    }
#endif
    for (; it != masses.end(); ++it) pushAway(*it, centroid);

    // Both ends close the loop on the anchor as it was before this step.
    JMass* first = masses.front();
    first->vel.set(0, 0, 0);
    first->set(anchor.x, anchor.y, 0);
    JMass* last = masses.back();
    last->vel.set(0, 0, 0);
    last->set(anchor.x, anchor.y, 0);

    wander(anchor, -1, 1);
    const float halfShake = float(shake) * 0.5f;
    wander(anchor, -halfShake, halfShake);

    spring->update();
}
