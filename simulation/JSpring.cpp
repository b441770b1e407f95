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

// Summed over both pulls, mass j gains k * (p[j-1] + p[j+1] - 2 p[j]),
// reading p[-1] as start and p[n] as end. The chain is thought of as a
// forward pass (every mass toward its predecessor) and a backward pass
// (toward its successor); since no position moves during the update, each
// mass can take its forward pull and then its backward pull in one sweep,
// rounded separately in that order, with the same result.
void JSpring::update() {
    JPoint previous = *start;
    for (auto it = masses.begin(); it != masses.end();) {
        JMass* mass = *it;
        const JPoint here = *mass;
        ++it;
        const JPoint next = it == masses.end() ? *end : JPoint(**it);
        mass->pullTowards(previous, k);
        mass->pullTowards(next, k);
        previous = here;
    }
}

void JSpring::draw() {
    glBegin(GL_LINE_STRIP);
    start->glVertex();
    for (JMass* mass : masses) mass->glVertex();
    end->glVertex();
    glEnd();
}
