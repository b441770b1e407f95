// ofGraphics: colours, blending and filled shapes.
//
// Usage:
//     ofBeginShape();
//     ofVertex(x, y); ...          // first contour
//     ofNextContour(false);
//     ofVertex(x, y); ...          // second contour
//     ofEndShape(false);           // filled by the odd rule
//
// Shapes are filled by the odd winding rule: a point is painted where the
// contours together enclose it an odd number of times, and a blended shape
// blends each painted pixel once. How the fill is found is a choice of
// ofSetShapeFill; both give the same pixels but along edges.
// Tessellator errors are logged ("tessError: ...") and the frame goes on.
#pragma once

// How filled shapes are drawn.
//   OF_FILL_STENCIL: each contour goes as triangles whose parity is its odd
//     fill into the stencil buffer, inverting it, and one rectangle over the
//     shape then paints where the count is odd. No tessellation, so the cost
//     follows the vertices, not the crossings. The default.
//   OF_FILL_TESSELLATED_WHOLE: all contours of a shape as one polygon through
//     GLU's tessellator; its cost grows faster than the crossings between
//     contours. The reference the stencil fill is checked against.
// Without a stencil buffer, and for shapes with a coordinate that is not
// finite or beyond +-1e7, both draw as OF_FILL_TESSELLATED_WHOLE.
enum ofShapeFill {
    OF_FILL_STENCIL,
    OF_FILL_TESSELLATED_WHOLE,
};
void ofSetShapeFill(ofShapeFill fill);
ofShapeFill ofGetShapeFill();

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
// white, no blending, no smoothing), and the clear at the start of a display
// (colour, depth and stencil).
void ofSetupGraphicDefaults();
void ofClearBackground();
// The smoothing flag; only outlines and lines would read it, never fills.
bool ofGetSmoothing();
