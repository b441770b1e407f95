// Scripts the kit's random draws for a test: each draw takes the next value
// of the script (r in 0..32767) and counts itself. Restores rand() on exit.
#pragma once

#include "ofRandom.h"

#include <cstddef>
#include <stdexcept>
#include <vector>

class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<int> script, bool cycle = false) {
        state().script = std::move(script);
        state().next = 0;
        state().cycle = cycle;
        previous_ = ofSetRandomSource(&ScriptedRandom::draw);
    }
    ~ScriptedRandom() { ofSetRandomSource(previous_); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    size_t draws() const { return state().next; }

    // r for an exact u = r / 32768.
    static int fromUnit(double u) { return int(u * 32768.0); }

private:
    struct State {
        std::vector<int> script;
        size_t next = 0;
        bool cycle = false;
    };
    static State& state() {
        static State s;
        return s;
    }
    static int draw() {
        State& s = state();
        if (s.script.empty()) throw std::logic_error("empty random script");
        if (s.next >= s.script.size() && !s.cycle) throw std::logic_error("random script exhausted");
        return s.script[s.next++ % s.script.size()];
    }
    ofRandomSource previous_;
};
