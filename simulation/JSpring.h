// JSpring: an open chain of zero-rest-length springs between neighbouring
// masses, with a fixed point before the first mass (start) and after the
// last (end). It changes velocities only; the masses move when stepped.
#pragma once

#include "JMass.h"

#include <deque>

class JSpring {
public:
    float k;
    JPoint* start;  // owned, stays at (0, 0, 0)
    JPoint* end;    // owned, stays at (0, 0, 0)
    std::deque<JMass*> masses;  // not owned; the owner fills it

    explicit JSpring(float k_);
    JSpring(const std::deque<JMass*>& chain, float k_);
    ~JSpring();

    JSpring(const JSpring&) = delete;
    JSpring& operator=(const JSpring&) = delete;

    // Every mass gets its forward pull (toward its predecessor, or start),
    // then its backward pull (toward its successor, or end).
    void update();
    // One line strip: start, every mass, end.
    void draw();
};
