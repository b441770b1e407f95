#include "ofGraphics.h"

#include "ofAppRunner.h"
#include "ofLog.h"
#include "ShapeFill.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <deque>
#include <vector>

namespace {

float background[4] = {200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1.0f};
bool smoothing = false;
ofShapeFill fillMode = OF_FILL_STENCIL;

// Beyond this the float pipeline's rounding of a triangle's vertices could
// differ from GLU's double arithmetic by more than an edge; such shapes, and
// those with infinities or NaN, go to GLU whole, which also reports them.
const float kMaxPlainCoord = 1e7f;

using Vertex = std::array<double, 3>;

// The shape being built, as the app gave it: x, y per vertex. The vectors
// keep their capacity from shape to shape, so a steady frame allocates
// nothing per vertex.
struct Shape {
    std::vector<float> xy;                 // all contours, back to back
    std::vector<std::size_t> contourEnds;  // in vertices, one past each finished contour
    std::size_t contourStart(std::size_t c) const { return c == 0 ? 0 : contourEnds[c - 1]; }
};
Shape shape;

// What GLU reads and writes during one polygon.
struct Tessellation {
    // GLU keeps pointers to these until the polygon ends, so the vector is
    // filled before the first gluTessVertex and not touched after.
    std::vector<Vertex> input;
    // Vertices GLU makes where edges cross; a deque never moves its elements.
    std::deque<Vertex> combined;
};
Tessellation tessellation;

std::vector<unsigned> indexScratch;  // parity triangles of the shape

GLUtesselator* tess = nullptr;
int stencilBits = -1;  // read from the context at the first fill

float clampUnit(int c) {
    const float v = float(c) / 255.0f;
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// With the edge-flag callback GLU only ever begins GL_TRIANGLES.
void GLAPIENTRY onBegin(GLenum type) { glBegin(type); }
void GLAPIENTRY onVertex(void* data) { glVertex3dv(static_cast<const GLdouble*>(data)); }
void GLAPIENTRY onEnd() { glEnd(); }
// Registering an edge-flag callback makes GLU emit plain triangles. Without
// it GLU draws a single star-shaped contour as one fan and so ignores the
// winding rule, which paints the inside of a loop that folds over itself.
void GLAPIENTRY onEdgeFlag(GLboolean) {}
void GLAPIENTRY onCombine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4],
                          void** out) {
    tessellation.combined.push_back(Vertex{coords[0], coords[1], coords[2]});
    *out = tessellation.combined.back().data();
}
void GLAPIENTRY onError(GLenum err) {
    ofLog(OF_LOG_ERROR, "tessError: %s", reinterpret_cast<const char*>(gluErrorString(err)));
}

GLUtesselator* tessellator() {
    if (tess) return tess;
    tess = gluNewTess();
    using Fn = _GLUfuncptr;
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<Fn>(&onBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<Fn>(&onVertex));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<Fn>(&onEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE, reinterpret_cast<Fn>(&onCombine));
    gluTessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<Fn>(&onError));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG, reinterpret_cast<Fn>(&onEdgeFlag));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    return tess;
}

void endContour() {
    const std::size_t vertices = shape.xy.size() / 2;
    const std::size_t start = shape.contourEnds.empty() ? 0 : shape.contourEnds.back();
    // Empty contours are dropped here so no fill ever sees them.
    if (vertices > start) shape.contourEnds.push_back(vertices);
}

// All contours of the shape as one polygon through GLU's tessellator, odd
// rule, drawn in the current colour.
void tessellate(const Shape& s) {
    Tessellation& t = tessellation;
    t.input.clear();
    t.combined.clear();
    for (std::size_t i = 0; i < s.xy.size(); i += 2)
        t.input.push_back(Vertex{double(s.xy[i]), double(s.xy[i + 1]), 0.0});

    GLUtesselator* glu = tessellator();
    gluTessBeginPolygon(glu, nullptr);
    for (std::size_t c = 0; c < s.contourEnds.size(); ++c) {
        gluTessBeginContour(glu);
        for (std::size_t i = s.contourStart(c); i < s.contourEnds[c]; ++i) {
            // GLU copies the coordinates and hands the pointer back to onVertex.
            GLdouble* v = t.input[i].data();
            gluTessVertex(glu, v, v);
        }
        gluTessEndContour(glu);
    }
    gluTessEndPolygon(glu);
}

bool haveStencil() {
    if (stencilBits < 0) {
        GLint bits = 0;
        glGetIntegerv(GL_STENCIL_BITS, &bits);
        stencilBits = bits;
    }
    return stencilBits > 0;
}

struct Box {
    float x0, y0, x1, y1;
};

// The bounds of the shape; false when a coordinate is not plain (see
// kMaxPlainCoord). NaN fails the comparison.
bool plainBounds(const Shape& s, Box& box) {
    float x0 = kMaxPlainCoord, y0 = kMaxPlainCoord, x1 = -kMaxPlainCoord, y1 = -kMaxPlainCoord;
    bool plain = true;
    for (std::size_t i = 0; i < s.xy.size(); i += 2) {
        const float x = s.xy[i], y = s.xy[i + 1];
        plain &= std::fabs(x) <= kMaxPlainCoord && std::fabs(y) <= kMaxPlainCoord;
        x0 = std::fmin(x0, x);
        x1 = std::fmax(x1, x);
        y0 = std::fmin(y0, y);
        y1 = std::fmax(y1, y);
    }
    box = Box{x0, y0, x1, y1};
    return plain;
}

// The parity pass: every primitive drawn from here on inverts the stencil's
// lowest bit and paints nothing.
void beginParity() {
    glEnable(GL_STENCIL_TEST);
    glStencilMask(1);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_ALWAYS, 0, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
}

// Paints the current colour once where the parity is odd and clears the bit
// as it goes, so each pixel is blended once and the stencil is left clear.
// The rectangle reaches a pixel past the bounds: every pixel a triangle
// inside them touched has its centre within.
void coverParity(const Box& b) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_NOTEQUAL, 0, 1);
    glStencilOp(GL_KEEP, GL_ZERO, GL_ZERO);
    glBegin(GL_QUADS);
    glVertex2f(b.x0 - 1, b.y0 - 1);
    glVertex2f(b.x1 + 1, b.y0 - 1);
    glVertex2f(b.x1 + 1, b.y1 + 1);
    glVertex2f(b.x0 - 1, b.y1 + 1);
    glEnd();
    glStencilMask(~0u);
    glDisable(GL_STENCIL_TEST);
}

// The odd rule without tessellation: each contour's parity triangles invert
// the stencil, and the cover paints where the count is odd.
void fillWithStencil(const Shape& s, const Box& box) {
    indexScratch.clear();
    for (std::size_t c = 0; c < s.contourEnds.size(); ++c)
        shapefill::appendParityTriangles(s.contourStart(c), s.contourEnds[c], indexScratch);
    beginParity();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, s.xy.data());
    glDrawElements(GL_TRIANGLES, GLsizei(indexScratch.size()), GL_UNSIGNED_INT, indexScratch.data());
    glDisableClientState(GL_VERTEX_ARRAY);
    coverParity(box);
}

void fill(const Shape& s) {
    if (s.contourEnds.empty()) return;
    Box box{};
    if (fillMode == OF_FILL_TESSELLATED_WHOLE || !plainBounds(s, box) || !haveStencil()) {
        tessellate(s);
    } else {
        fillWithStencil(s, box);
    }
}

}  // namespace

void ofSetShapeFill(ofShapeFill f) { fillMode = f; }
ofShapeFill ofGetShapeFill() { return fillMode; }

void ofBackground(int r, int g, int b) {
    background[0] = clampUnit(r);
    background[1] = clampUnit(g);
    background[2] = clampUnit(b);
    background[3] = 1.0f;
}

void ofSetColor(int r, int g, int b) { glColor4f(clampUnit(r), clampUnit(g), clampUnit(b), 1.0f); }

void ofEnableSmoothing() { smoothing = true; }
bool ofGetSmoothing() { return smoothing; }

void ofEnableAlphaBlending() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void ofSetupGraphicDefaults() {
    ofBackground(200, 200, 200);
    ofSetColor(255, 255, 255);
    glDisable(GL_BLEND);
    smoothing = false;
}

void ofClearBackground() {
    glClearColor(background[0], background[1], background[2], background[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void ofSetupScreen() {
    const double w = ofGetWidth();
    const double h = ofGetHeight() > 0 ? ofGetHeight() : 1;
    const double halfFov = 30.0 * 3.14159265358979323846 / 180.0;
    // At this distance a 60-degree view spans exactly h units of the z = 0 plane.
    const double dist = (h / 2) / std::tan(halfFov);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, w / h, dist / 10.0, dist * 10.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(w / 2, h / 2, dist, w / 2, h / 2, 0.0, 0.0, 1.0, 0.0);
    // Origin to the top-left corner, y down.
    glScaled(1.0, -1.0, 1.0);
    glTranslated(0.0, -h, 0.0);
}

void ofBeginShape() {
    shape.xy.clear();
    shape.contourEnds.clear();
}

void ofVertex(float x, float y) {
    shape.xy.push_back(x);
    shape.xy.push_back(y);
}

void ofNextContour(bool /*close*/) { endContour(); }

void ofEndShape(bool /*close*/) {
    // Both fills close each contour themselves, so close changes nothing.
    endContour();
    fill(shape);
    ofBeginShape();
}
