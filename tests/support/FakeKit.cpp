/*
 * Replaces the kit's window, drawing and image calls with functions that write into one shared
 * Record instead of touching a screen or a file. record() hands out a single function-local object
 * that every call appends to, and reset() swaps in a fresh default, so each test starts at
 * 1024x768 with empty logs. The shape calls keep the begin, vertex, contour and end nesting by
 * throwing logic_error when it is broken. They count vertices per contour rather than logging each
 * one, so a frame's geometry can be checked by its structure.
 */
#include "FakeKit.h"

#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "ofImage.h"

#include <stdexcept>

namespace fakekit {
Record& record() {
    static Record r;
    return r;
}
// Assigning a default Record also clears open, so a test that threw inside a shape leaves nothing
// behind for the next one.
void reset() { record() = Record(); }
}  // namespace fakekit

using fakekit::record;

int ofGetWidth() {
    record().calls.push_back("ofGetWidth");
    return record().width;
}
int ofGetHeight() {
    record().calls.push_back("ofGetHeight");
    return record().height;
}
void ofToggleFullscreen() { record().calls.push_back("ofToggleFullscreen"); }
void ofEnableSmoothing() { record().calls.push_back("ofEnableSmoothing"); }
void ofEnableAlphaBlending() { record().calls.push_back("ofEnableAlphaBlending"); }
void ofBackground(int r, int g, int b) {
    record().calls.push_back("ofBackground " + std::to_string(r) + " " + std::to_string(g) + " " +
                             std::to_string(b));
}
void ofSetColor(int r, int g, int b) {
    record().calls.push_back("ofSetColor " + std::to_string(r) + " " + std::to_string(g) + " " +
                             std::to_string(b));
}
void ofBeginShape() {
    if (record().open) throw std::logic_error("ofBeginShape inside a shape");
    record().open = true;
    // A new shape starts with one empty contour, so ofVertex has a counter to bump before any
    // ofNextContour. A contour that gets no vertices stays in the list as a 0.
    record().shapes.push_back(fakekit::Shape{{0}});
}
void ofVertex(float, float) {
    if (!record().open) throw std::logic_error("ofVertex outside a shape");
    // The open check above guarantees that shapes, and so its last contour list, is not empty.
    record().shapes.back().contourSizes.back()++;
    record().vertices++;
}
void ofNextContour(bool) {
    if (!record().open) throw std::logic_error("ofNextContour outside a shape");
    record().shapes.back().contourSizes.push_back(0);
}
void ofEndShape(bool) {
    if (!record().open) throw std::logic_error("ofEndShape outside a shape");
    record().open = false;
}

ofImage::~ofImage() {}
// Stores the requested size on the image and logs only width and height; the corner arguments are
// ignored.
void ofImage::grabScreen(int, int, int w, int h) {
    width = w;
    height = h;
    record().calls.push_back("grabScreen " + std::to_string(w) + " " + std::to_string(h));
}
// Always reports success and writes nothing; the name is kept for the test to compare.
bool ofImage::saveImage(std::string fileName) {
    record().savedNames.push_back(fileName);
    return true;
}
