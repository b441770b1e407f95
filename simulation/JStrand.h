// JStrand: one loop of the picture. A chain of 35 to 74 masses whose first
// and last masses are pinned to a wandering anchor, a spring chain over the
// same masses in the same order, and a colour in [0, 1) per channel.
//
// Strands, their masses and springs are made with new and live until the
// process ends. Construction draws five random values (count, red, green,
// blue, opacity); a step draws three, or six while the shake is not 0.
#pragma once

#include "JMass.h"
#include "JSpring.h"

#include <deque>

class JStrand {
public:
    std::deque<JMass*> masses;
    JSpring* spring;
    JPoint anchor;
    float r;
    float g;
    float b;
    float a;

    explicit JStrand(JPoint origin);
    ~JStrand();  // deletes the spring, never the masses

    JStrand(const JStrand&) = delete;
    JStrand& operator=(const JStrand&) = delete;

    // One step: centroid, move, push, pin, wander, shake, springs. The sign
    // of shake has no effect; it is the width of the audio offset in pixels.
    void update(int shake);
};
