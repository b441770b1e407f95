// testApp: 27 strands across the middle of the window, shaken by the
// loudness of the audio input and pulled toward the pointer while a mouse
// button is held; key s saves the picture as data/frameNNNNN.png.
#pragma once

#include "JStrand.h"
#include "ofBaseApp.h"

#include <atomic>
#include <deque>

class testApp : public ofBaseApp {
public:
    void setup() override;
    void update() override;
    void draw() override;
    void exit() override;

    void keyPressed(int key) override;
    void keyReleased(int key) override;
    void mouseMoved(int x, int y) override;
    void mouseDragged(int x, int y, int button) override;
    void mousePressed(int x, int y, int button) override;
    using ofBaseApp::mouseReleased;
    void mouseReleased() override;

    // Audio thread. Copies the channels and publishes the buffer's loudness.
    void audioReceived(float* input, int bufferSize, int nChannels) override;

    // Grabs the whole window into data/<name>.
    void saveFrame(const char* name);

    // A tenth of the loudness, truncated.
    static int shakeFor(int loudness);

    std::deque<JStrand*> strands;
    bool mouseDown = false;
    float* leftChannel = nullptr;
    float* rightChannel = nullptr;
    // The one value the audio thread hands to the main thread.
    std::atomic<int> loudness{0};
    int drawCount = 0;

    static const int kChannelLength = 256;
};
