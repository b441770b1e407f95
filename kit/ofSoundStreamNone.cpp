// A build without an audio stream: the program runs silent, as it does when
// no capture device can be opened.
#include "ofSoundStream.h"

#include <cstdio>

void ofSoundStreamSetup(int, int, ofBaseApp*, int, int, int) {
    std::fprintf(stderr, "no sound stream in this build\n");
}

void ofSoundStreamClose() {}
