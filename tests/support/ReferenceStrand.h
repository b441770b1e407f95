// A strand step written as plain float arrays, apart from the JStrand
// classes: the same arithmetic, operation by operation, so that both must
// agree to the bit. Tests compare it with JStrand::update; the benchmark
// uses it as the yardstick for what the classes cost.
#pragma once

#include "JStrand.h"
#include "ofRandom.h"

#include <cmath>
#include <vector>

// The six per-mass arrays run in parallel and always have the same length. Index i holds mass i in
// the strand's own order.
struct ReferenceStrand {
    std::vector<float> px, py, pz, vx, vy, vz;
    float ax = 0, ay = 0, az = 0;

    // Copies masses in vector order, so index i here matches strand.masses[i].
    static ReferenceStrand copyOf(const JStrand& strand) {
        ReferenceStrand s;
        for (const JMass* m : strand.masses) {
            s.px.push_back(m->x);
            s.py.push_back(m->y);
            s.pz.push_back(m->z);
            s.vx.push_back(m->vel.x);
            s.vy.push_back(m->vel.y);
            s.vz.push_back(m->vel.z);
        }
        s.ax = strand.anchor.x;
        s.ay = strand.anchor.y;
        s.az = strand.anchor.z;
        return s;
    }

    // The phase order is centroid, move, push, pin, anchor jitter, springs. Both the arithmetic
    // and the order of ofRandom draws must stay as they are, or the bitwise comparison fails.
    void step(int shake) {
        const size_t n = px.size();
        float cx = 0, cy = 0, cz = 0;
        for (size_t i = 0; i < n; ++i) {
            cx += px[i];
            cy += py[i];
            cz += pz[i];
        }
        // The centroid comes from positions before this step's move, while the push below uses the
        // moved positions.
        const float fn = float(n);
        cx /= fn;
        cy /= fn;
        cz /= fn;

        // Each position advances by the old velocity, and only then does the velocity take gravity
        // and damping.
        for (size_t i = 0; i < n; ++i) {
            px[i] += vx[i];
            py[i] += vy[i];
            pz[i] += vz[i];
            vx[i] = (vx[i] + gravity.x) * damping.x;
            vy[i] = (vy[i] + gravity.y) * damping.y;
            vz[i] = (vz[i] + gravity.z) * damping.z;
        }

        // Every mass gets a unit push away from the centroid. For dx=3, dy=4, dz=0 the length is
        // 5, so velocity changes by (-0.6, -0.8, 0). A mass exactly on the centroid is skipped to
        // avoid 0/0.
        for (size_t i = 0; i < n; ++i) {
            float dx = cx - px[i], dy = cy - py[i], dz = cz - pz[i];
            if (dx == 0 && dy == 0 && dz == 0) continue;
            // The squares are summed in double, and z is added in a second statement, to keep the
            // exact order of operations.
            double sq = double(dx) * dx + double(dy) * dy;
            sq += double(dz) * dz;
            const float len = float(std::sqrt(sq));
            vx[i] += -(dx / len);
            vy[i] += -(dy / len);
            vz[i] += -(dz / len);
        }

        // Pins both ends to the anchor's x and y with z 0, not az, and stops them. With n = 1,
        // both passes hit index 0.
        for (size_t end : {size_t(0), n - 1}) {
            vx[end] = vy[end] = vz[end] = 0;
            px[end] = ax;
            py[end] = ay;
            pz[end] = 0;
        }

        // h is half the shake: shake 10 draws x, y and z in ±1 and then in ±5. Each pair is drawn
        // z, y, x.
        const float h = float(shake) * 0.5f;
        const float bounds[2][2] = {{-1, 1}, {-h, h}};
        for (const auto& b : bounds) {
            const float dz = ofRandom(b[0], b[1]);
            const float dy = ofRandom(b[0], b[1]);
            const float dx = ofRandom(b[0], b[1]);
            ax += dx;
            ay += dy;
            az += dz;
        }

        const float k = 0.5f;
        // Only velocities change in the spring passes, so within a pass each mass is independent.
        // What counts is that the pull toward the lower neighbour is added before the pull toward
        // the upper one.
        for (size_t j = 0; j < n; ++j) {
            const float tx = j == 0 ? 0.0f : px[j - 1];
            const float ty = j == 0 ? 0.0f : py[j - 1];
            const float tz = j == 0 ? 0.0f : pz[j - 1];
            vx[j] += (tx - px[j]) * k;
            vy[j] += (ty - py[j]) * k;
            vz[j] += (tz - pz[j]) * k;
        }
        // i-- > 0 visits n-1 down to 0 without the unsigned index wrapping below zero.
        for (size_t i = n; i-- > 0;) {
            const float tx = i == n - 1 ? 0.0f : px[i + 1];
            const float ty = i == n - 1 ? 0.0f : py[i + 1];
            const float tz = i == n - 1 ? 0.0f : pz[i + 1];
            vx[i] += (tx - px[i]) * k;
            vy[i] += (ty - py[i]) * k;
            vz[i] += (tz - pz[i]) * k;
        }
    }
};
