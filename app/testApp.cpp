#include "testApp.h"

#include "ofMain.h"

#include <GL/gl.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

namespace {
const int kStrandCount = 27;
const int kSpacing = 20;
const int kHalfRow = (kStrandCount / 2) * kSpacing;  // 260: strand 13 stands mid-window
const float kPull = 0.1f;
const int kSaveKey = 's';
}  // namespace

void testApp::setup() {
    ofToggleFullscreen();
    ofEnableSmoothing();
    ofEnableAlphaBlending();
    mouseDown = false;

    // Laid out for the window size read now, before the switch to full
    // screen takes effect: the row does not re-centre afterwards.
    for (int i = 0; i < kStrandCount; ++i) {
        const int w = ofGetWidth();
        const int h = ofGetHeight();
        const int x = w / 2 - kHalfRow + kSpacing * i;
        const int y = h / 2;
        strands.push_back(new JStrand(JPoint(float(x), float(y), 0)));
    }

    leftChannel = new float[kChannelLength];
    rightChannel = new float[kChannelLength];
    loudness.store(0, std::memory_order_relaxed);
    drawCount = 0;

    // Last: the audio thread starts inside this call.
    ofSoundStreamSetup(0, 2, this, 44100, kChannelLength, 4);
}

int testApp::shakeFor(int level) { return int(double(level) * 0.1); }

void testApp::update() {
    for (JStrand* strand : strands) {
        strand->update(shakeFor(loudness.load(std::memory_order_relaxed)));
        if (mouseDown) {
            const JPoint target(static_cast<float>(mouseX), static_cast<float>(mouseY));
            strand->anchor.lerp(target, kPull);
        }
    }
}

void testApp::draw() {
    ofBackground(0, 0, 0);

    // All loops as one shape: where an even number of loops overlap, the
    // background shows through.
    ofSetColor(255, 255, 255);
    ofBeginShape();
    for (JStrand* strand : strands) {
        for (JMass* mass : strand->masses) ofVertex(mass->x, mass->y);
        ofNextContour(false);
    }
    ofEndShape(false);

    for (JStrand* strand : strands) {
        glColor4f(strand->r, strand->g, strand->b, strand->a * 0.5f);
        ofBeginShape();
        for (JMass* mass : strand->masses) ofVertex(mass->x, mass->y);
        ofEndShape(false);
    }

    // Past INT_MAX the count wraps to INT_MIN and the names go negative, as
    // the name buffer allows: weeks of frames at a GPU's rate, which an
    // installation reaches. An int's own overflow would be undefined.
    drawCount = int(unsigned(drawCount) + 1u);
}

void testApp::exit() { ofSoundStreamClose(); }

void testApp::keyPressed(int key) {
    if (key != kSaveKey) return;
    char name[64];
    std::snprintf(name, sizeof name, "frame%05i.png", drawCount);
    saveFrame(name);
}

void testApp::keyReleased(int) {}
void testApp::mouseMoved(int, int) {}
void testApp::mouseDragged(int, int, int) {}

// A flag, not a count: releasing any button ends the pull.
void testApp::mousePressed(int, int, int) { mouseDown = true; }
void testApp::mouseReleased() { mouseDown = false; }

void testApp::saveFrame(const char* name) {
    ofImage image;
    image.grabScreen(0, 0, ofGetWidth(), ofGetHeight());
    image.saveImage(std::string(name));
}

// The loudness is the sum of the magnitudes of every sample in the buffer,
// in double, truncated once: 512 samples of 0.1 give 51. Samples that are
// not finite add nothing, and the sum is clamped to the int range. Only the
// first 256 frames fit the channel buffers.
void testApp::audioReceived(float* input, int bufferSize, int nChannels) {
    if (input == nullptr || bufferSize <= 0 || nChannels <= 0) {
        loudness.store(0, std::memory_order_relaxed);
        return;
    }
    const long samples = long(bufferSize) * long(nChannels);
    const int copied = bufferSize < kChannelLength ? bufferSize : kChannelLength;
    const int right = nChannels >= 2 ? 1 : 0;  // mono feeds both channels
    for (int k = 0; k < copied; ++k) {
        leftChannel[k] = input[long(k) * nChannels];
        rightChannel[k] = input[long(k) * nChannels + right];
    }
    double sum = 0;
    for (long i = 0; i < samples; ++i) {
        const float magnitude = std::fabs(input[i]);
        // NaN fails the comparison, infinity exceeds it.
        if (magnitude <= 3.40282347e38f) sum += magnitude;
    }
    const int level = sum >= double(INT_MAX) ? INT_MAX : int(sum);
    loudness.store(level, std::memory_order_relaxed);
}
