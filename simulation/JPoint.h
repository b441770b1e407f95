// JPoint: the simulation's three-component float vector.
//
// Every component of every operator is one single-precision operation,
// rounded on its own; the three components never mix. Length, roots and
// trigonometry are carried out in double and rounded once at the end.
// Points are plain values: taken by value, returned by value.
#pragma once

#include <cmath>

class JPoint {
public:
    float x;
    float y;
    float z;

    JPoint() : x(0), y(0), z(0) {}
    explicit JPoint(float v) : x(v), y(v), z(v) {}
    JPoint(float x_, float y_) : x(x_), y(y_), z(0) {}
    JPoint(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    void set(JPoint p) { x = p.x; y = p.y; z = p.z; }
    void set(float x_, float y_, float z_) { x = x_; y = y_; z = z_; }

    JPoint operator+(JPoint p) const { return JPoint(x + p.x, y + p.y, z + p.z); }
    JPoint operator-(JPoint p) const { return JPoint(x - p.x, y - p.y, z - p.z); }
    JPoint operator-() const { return JPoint(-x, -y, -z); }
    JPoint operator*(float s) const { return JPoint(x * s, y * s, z * s); }
    JPoint operator*(JPoint p) const { return JPoint(x * p.x, y * p.y, z * p.z); }
    // Three divisions: a multiplication by 1/s would round differently.
    JPoint operator/(float s) const { return JPoint(x / s, y / s, z / s); }

    void operator+=(JPoint p) { x += p.x; y += p.y; z += p.z; }
    void operator-=(JPoint p) { x -= p.x; y -= p.y; z -= p.z; }
    void operator*=(JPoint p) { x *= p.x; y *= p.y; z *= p.z; }
    void operator*=(float s) { x *= s; y *= s; z *= s; }
    void operator/=(float s) { x /= s; y /= s; z /= s; }

    // Euclidean length; the squares and sums are exact in double, so
    // neither (2e38, 2e38, 0) overflows nor (1e-30, 0, 0) underflows.
    float length() const {
        double sum = double(x) * double(x) + double(y) * double(y);
        sum += double(z) * double(z);
        return float(std::sqrt(sum));
    }
    // Divides by the length. A zero point gives NaN in all three
    // components: callers that can meet one must guard themselves.
    void normalize() { *this /= length(); }

    // this + (target - this) * t, each step rounded to float, no fused
    // multiply-add, t not clamped.
    void lerp(JPoint target, float t) { set(lerped(target, t)); }
    JPoint lerped(JPoint target, float t) const {
        JPoint offset = target - *this;
        JPoint step = offset * t;
        return *this + step;
    }

    // Rotations turn the two plane coordinates about the line through the
    // pivot parallel to the named axis; a positive angle turns +z toward +y
    // (x axis), +x toward +z (y axis) and +x toward +y (z axis).
    JPoint rotatedX(float angle, JPoint pivot) const;
    JPoint rotatedY(float angle, JPoint pivot) const;
    JPoint rotatedZ(float angle, JPoint pivot) const;
    JPoint rotatedX(float angle) const { return rotatedX(angle, JPoint()); }
    JPoint rotatedY(float angle) const { return rotatedY(angle, JPoint()); }
    JPoint rotatedZ(float angle) const { return rotatedZ(angle, JPoint()); }
    void rotateX(float angle, JPoint pivot) { set(rotatedX(angle, pivot)); }
    void rotateY(float angle, JPoint pivot) { set(rotatedY(angle, pivot)); }
    void rotateZ(float angle, JPoint pivot) { set(rotatedZ(angle, pivot)); }

    float angleTo(JPoint p) const;
    JPoint anglesTo(JPoint p, float w) const;
    float angleBetween(JPoint v) const;
    float distance(JPoint p) const;
    JPoint lerpedByStretch(JPoint p, float length) const;
    void moveThrough(JPoint p, float d);
    JPoint cross(JPoint v) const;
    JPoint abs() const;
    void swap(JPoint& other);
    void print() const;

    // OpenGL emitters, for debugging views; the program itself never calls them.
    void glVertex() const;
    void glTranslate() const;
};
