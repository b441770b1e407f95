#include "JPoint.h"

#include <GL/gl.h>

#include <cmath>
#include <iostream>
#include <utility>

namespace {
struct PlanePair {
    float a, b;
};

// Turns the plane coordinates (a, b) by angle about (pivotA, pivotB):
//   r = |(a - pivotA, b - pivotB)|, theta = atan2(b - pivotB, a - pivotA) + angle,
// then a' = a + (r cos theta - da): the offset is replaced, not rebuilt from
// the pivot, so a point on the axis comes back unchanged.
PlanePair turnedAbout(float a, float b, float pivotA, float pivotB, float angle) {
    double da = double(a) - double(pivotA);
    double db = double(b) - double(pivotB);
    float r = float(std::sqrt(da * da + db * db));
    float theta = float(std::atan2(db, da) + double(angle));
    float newA = float(double(a) + (double(r) * std::cos(double(theta)) - da));
    float newB = float(double(b) + (double(r) * std::sin(double(theta)) - db));
    return {newA, newB};
}
}  // namespace

// About x the plane is (z, y), about y it is (x, z).
JPoint JPoint::rotatedX(float angle, JPoint pivot) const {
    PlanePair turned = turnedAbout(z, y, pivot.z, pivot.y, angle);
    return JPoint(x, turned.b, turned.a);
}

JPoint JPoint::rotatedY(float angle, JPoint pivot) const {
    PlanePair turned = turnedAbout(x, z, pivot.x, pivot.z, angle);
    return JPoint(turned.a, y, turned.b);
}

// About z the new coordinates are built from the pivot, in float.
JPoint JPoint::rotatedZ(float angle, JPoint pivot) const {
    double dx = double(x) - double(pivot.x);
    double dy = double(y) - double(pivot.y);
    float r = float(std::sqrt(dx * dx + dy * dy));
    float theta = float(std::atan2(dy, dx) + double(angle));
    float offsetX = float(double(r) * std::cos(double(theta)));
    float offsetY = float(double(r) * std::sin(double(theta)));
    return JPoint(pivot.x + offsetX, pivot.y + offsetY, z);
}

float JPoint::angleTo(JPoint p) const {
    return float(std::atan2(double(p.y) - double(y), double(p.x) - double(x)));
}

// Pitch and heading of this point seen from p; w passes through as z.
JPoint JPoint::anglesTo(JPoint p, float w) const {
    float rise = float(double(y) - double(p.y));
    float dist = distance(p);
    float pitch = float(-std::asin(double(rise) / double(dist)));
    float heading = float(std::atan2(double(x) - double(p.x), double(z) - double(p.z)));
    return JPoint(pitch, heading, w);
}

float JPoint::angleBetween(JPoint v) const {
    double dot = double(x) * double(v.x) + double(y) * double(v.y) + double(z) * double(v.z);
    return float(std::acos(dot));
}

float JPoint::distance(JPoint p) const {
    double dx = double(p.x) - double(x);
    double dy = double(p.y) - double(y);
    double dz = double(p.z) - double(z);
    return float(std::sqrt(dx * dx + dy * dy + dz * dz));
}

// t is measured in units of the rest length: at dist == length nothing
// moves, at twice the length the point reaches p.
JPoint JPoint::lerpedByStretch(JPoint p, float length) const {
    float dist = distance(p);
    float t = float((double(dist) - double(length)) / double(length));
    return lerped(p, t);
}

void JPoint::moveThrough(JPoint p, float d) {
    float theta = angleTo(p);
    set(p);
    x = float(double(x) + double(d) * std::cos(double(theta)));
    y = float(double(y) + double(d) * std::sin(double(theta)));
}

JPoint JPoint::cross(JPoint v) const {
    return JPoint(float(double(y) * v.z - double(z) * v.y),
                  float(double(z) * v.x - double(x) * v.z),
                  float(double(x) * v.y - double(y) * v.x));
}

JPoint JPoint::abs() const { return JPoint(std::fabs(x), std::fabs(y), std::fabs(z)); }

void JPoint::swap(JPoint& other) {
    std::swap(x, other.x);
    std::swap(y, other.y);
    std::swap(z, other.z);
}

void JPoint::print() const {
    std::cout << "JPoint(" << double(x) << " , " << double(y) << " , " << double(z) << ")"
              << std::endl;
}

void JPoint::glVertex() const { glVertex3f(x, y, z); }

void JPoint::glTranslate() const { glTranslatef(x, y, z); }
