// ofBaseApp: the application object the kit drives. Every slot is empty
// here; an application overrides what it needs.
//
// Threads: every slot but audioReceived / audioRequested runs on the main
// thread, from the window library's callbacks. audioReceived runs on the
// audio library's thread while a sound stream is open.
#pragma once

class ofBaseApp {
public:
    ofBaseApp() : mouseX(0), mouseY(0) {}
    virtual ~ofBaseApp() {}

    virtual void setup() {}
    virtual void update() {}
    virtual void draw() {}
    virtual void exit() {}

    virtual void windowResized(int /*w*/, int /*h*/) {}

    virtual void keyPressed(int /*key*/) {}
    virtual void keyReleased(int /*key*/) {}

    virtual void mouseMoved(int /*x*/, int /*y*/) {}
    virtual void mouseDragged(int /*x*/, int /*y*/, int /*button*/) {}
    virtual void mousePressed(int /*x*/, int /*y*/, int /*button*/) {}
    virtual void mouseReleased() {}
    virtual void mouseReleased(int /*x*/, int /*y*/, int /*button*/) {}

    virtual void audioReceived(float* /*input*/, int /*bufferSize*/, int /*nChannels*/) {}
    virtual void audioRequested(float* /*output*/, int /*bufferSize*/, int /*nChannels*/) {}

    // The pointer in window pixels, origin top-left, y down; the kit writes
    // them before it calls a mouse slot.
    int mouseX;
    int mouseY;
};
