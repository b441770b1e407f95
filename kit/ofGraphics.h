// ofGraphics: colours, blending and filled shapes.
//
// Usage:
//     ofBeginShape();
//     ofVertex(x, y); ...          // first contour
//     ofNextContour(false);
//     ofVertex(x, y); ...          // second contour
//     ofEndShape(false);           // tessellated by the odd rule and filled
//
// Shapes are filled by GLU's tessellator with the odd winding rule: a point
// is painted where the contours together enclose it an odd number of times.
// Tessellator errors are logged ("tessError: ...") and the frame goes on.
#pragma once

// Colour of the next clear, 0..255 per channel; the kit clears at every display.
void ofBackground(int r, int g, int b);
// Current drawing colour, 0..255 per channel, opaque.
void ofSetColor(int r, int g, int b);
void ofEnableSmoothing();
void ofEnableAlphaBlending();
// A 60-degree perspective in which z = 0 maps one unit to one pixel,
// origin at the top-left corner, y down.
void ofSetupScreen();

void ofBeginShape();
void ofVertex(float x, float y);
void ofNextContour(bool close);
void ofEndShape(bool close);

// For the window layer: the state a new window starts with (grey background,
// white, no blending, no smoothing), and the clear at the start of a display.
void ofSetupGraphicDefaults();
void ofClearBackground();
// The smoothing flag; only outlines and lines would read it, never fills.
bool ofGetSmoothing();
