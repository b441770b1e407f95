#include "JMass.h"

JPoint gravity(0, 1, 0);
JPoint damping(0.99f, 0.99f, 0.99f);

void JMass::update() {
    *this += vel;
    vel += gravity;
    vel *= damping;
}

void JMass::pullTowards(JPoint target, float k) {
    JPoint offset = target - *this;
    addForce(offset * k);
}
