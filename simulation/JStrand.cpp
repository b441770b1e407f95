#include "JStrand.h"

#include "ofRandom.h"

#include <cmath>
#include <cstddef>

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

void JStrand::update(int shake) {
    const std::size_t count = masses.size();

    // The centroid of the positions the previous step left, ends included.
    JPoint centroid;
    for (JMass* mass : masses) centroid += *mass;
    centroid = centroid / float(count);

    for (JMass* mass : masses) mass->update();

    // Push each mass one pixel per step away from the old centroid, along
    // the line to its new position. A mass sitting exactly on the centroid
    // has no direction; it gets no push rather than a NaN velocity.
    for (JMass* mass : masses) {
        JPoint inward = centroid - *mass;
        if (inward.x == 0 && inward.y == 0 && inward.z == 0) continue;
        inward.normalize();
        mass->addForce(-inward * kPushStrength);
    }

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
