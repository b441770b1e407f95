#include "JMass.h"

JPoint gravity(0, 1, 0);
JPoint damping(0.99f, 0.99f, 0.99f);

void JMass::update() {
    // Read the globals once: the stores below cannot change them, but the
    // compiler cannot know that.
    const JPoint pull = gravity;
    const JPoint drag = damping;
    *this += vel;
    vel += pull;
    vel *= drag;
}
