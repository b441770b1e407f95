// A stand-in for the kit's window, drawing, image and sound layers, for
// driving testApp without a window or a sound server. It records what the
// application asks of the kit. FakeKit.cpp holds the window, drawing and
// image stand-ins, FakeSound.cpp the sound ones.
#pragma once

#include <string>
#include <vector>

class ofBaseApp;

namespace fakekit {

struct Shape {
    std::vector<int> contourSizes;  // vertices per contour, empty ones included
};

struct Record {
    int width = 1024;   // what ofGetWidth / ofGetHeight answer
    int height = 768;
    std::vector<std::string> calls;  // kit calls in order (not vertices)
    std::vector<Shape> shapes;       // finished shapes of the frame
    int vertices = 0;
    std::vector<std::string> savedNames;
    std::vector<int> soundSetup;     // out, in, rate, frames, buffers
    ofBaseApp* soundApp = nullptr;
    bool open = false;               // inside ofBeginShape / ofEndShape
};

Record& record();
void reset();

}  // namespace fakekit
