#include "JSpring.h"

#include <GL/gl.h>

#include <cstddef>

JSpring::JSpring(float k_) : k(k_), start(nullptr), end(nullptr) {
    start = new JPoint();
    end = new JPoint();
}

JSpring::JSpring(const std::deque<JMass*>& chain, float k_) : JSpring(k_) {
    for (JMass* mass : chain) masses.push_back(mass);
}

JSpring::~JSpring() {
    delete start;
    delete end;
}

// Summed over both passes, mass j gains k * (p[j-1] + p[j+1] - 2 p[j]).
// Positions do not move during the update, so every target is the
// neighbour as it stood when the update began; the two pulls on one mass
// are still rounded separately, forward first.
void JSpring::update() {
    const std::size_t count = masses.size();
    if (count == 0) return;
    JPoint previous = *start;
    for (std::size_t j = 0; j < count; ++j) {
        JMass* mass = masses[j];
        JPoint here = *mass;
        mass->pullTowards(previous, k);
        previous = here;
    }
    JPoint next = *end;
    for (std::size_t i = count; i-- > 0;) {
        JMass* mass = masses[i];
        JPoint here = *mass;
        mass->pullTowards(next, k);
        next = here;
    }
}

void JSpring::draw() {
    glBegin(GL_LINE_STRIP);
    start->glVertex();
    for (JMass* mass : masses) mass->glVertex();
    end->glVertex();
    glEnd();
}
