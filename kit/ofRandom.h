// ofRandom: the kit's random numbers, on the C runtime's rand().
//
// Usage:
//     ofSeedRandom();            // once, from the tick count
//     float u = ofRandomuf();    // [0, 1)
//     float v = ofRandom(-1, 1); // [min, max), bounds in either order
//
// Every draw is one rand() call reduced to r in 0..32767 (the top 15 bits
// of glibc's 31-bit value). ofRandomuf() is exactly r / 32768, and
// ofRandom(a, b) is min + ((max - min) * r) / 32768 with each operation
// rounded to float; ofRandom(a, a) returns a without drawing. The
// generator is the process's one rand() state: not for concurrent use.
#pragma once

float ofRandom(float a, float b);
float ofRandomuf();
void ofSeedRandom();
void ofSeedRandom(int seed);

// Test hook: replaces the source of r (it must return 0..32767); nullptr
// restores rand(). Returns the previous source.
using ofRandomSource = int (*)();
ofRandomSource ofSetRandomSource(ofRandomSource source);
