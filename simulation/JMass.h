// JMass: a point mass. Its JPoint base is the position; vel is pixels per
// step. There is no mass value and no time step: a force is an immediate
// change of velocity, and a step moves the position by the whole velocity.
#pragma once

#include "JPoint.h"

// Added to every velocity in every step. Built as (0, 1, 0); every strand
// construction zeroes its y, so the running picture has no gravity.
extern JPoint gravity;
// Multiplied into every velocity in every step: 0.99f on each axis.
extern JPoint damping;

class JMass : public JPoint {
public:
    JPoint vel;

    JMass() {}
    explicit JMass(JPoint position) : JPoint(position) {}
    JMass(float x_, float y_, float z_) : JPoint(x_, y_, z_) {}

    // Move by the velocity held when the step begins, then take gravity
    // and damping: a force added since the last step moves the mass in full.
    virtual void update();

    void addForce(JPoint f) { vel += f; }
    // Linear pull with no rest length: vel += (target - position) * k.
    void pullTowards(JPoint target, float k) {
        JPoint offset = target - *this;
        addForce(offset * k);
    }
};
