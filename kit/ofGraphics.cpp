#include "ofGraphics.h"

#include "ofAppRunner.h"
#include "ofLog.h"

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

using Vertex = std::array<double, 3>;

// The shape being built. The vectors keep their capacity from shape to
// shape, so a steady frame allocates nothing per vertex.
struct Shape {
    std::vector<Vertex> vertices;          // all contours, back to back
    std::vector<std::size_t> contourEnds;  // one past each finished contour
    // Vertices GLU makes where edges cross; a deque never moves its elements,
    // so the pointers handed to GLU stay valid until the polygon ends.
    std::deque<Vertex> combined;
};
Shape shape;

GLUtesselator* tess = nullptr;

float clampUnit(int c) {
    const float v = float(c) / 255.0f;
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

void GLAPIENTRY onBegin(GLenum type) { glBegin(type); }
void GLAPIENTRY onVertex(void* data) { glVertex3dv(static_cast<const GLdouble*>(data)); }
void GLAPIENTRY onEnd() { glEnd(); }
// Registering an edge-flag callback makes GLU emit plain triangles. Without
// it GLU draws a single star-shaped contour as one fan and so ignores the
// winding rule, which paints the inside of a loop that folds over itself.
void GLAPIENTRY onEdgeFlag(GLboolean) {}
void GLAPIENTRY onCombine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4],
                          void** out) {
    shape.combined.push_back(Vertex{coords[0], coords[1], coords[2]});
    *out = shape.combined.back().data();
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
    const std::size_t start = shape.contourEnds.empty() ? 0 : shape.contourEnds.back();
    // Empty contours are dropped here so the tessellator never sees them.
    if (shape.vertices.size() > start) shape.contourEnds.push_back(shape.vertices.size());
}

// The whole shape as one polygon through GLU's tessellator, odd rule,
// drawn in the current colour.
void fillWithTessellator(const Shape& s) {
    GLUtesselator* t = tessellator();
    gluTessBeginPolygon(t, nullptr);
    std::size_t start = 0;
    for (std::size_t end : s.contourEnds) {
        gluTessBeginContour(t);
        for (std::size_t i = start; i < end; ++i) {
            // GLU copies the coordinates and hands the pointer back to onVertex.
            GLdouble* v = const_cast<GLdouble*>(s.vertices[i].data());
            gluTessVertex(t, v, v);
        }
        gluTessEndContour(t);
        start = end;
    }
    gluTessEndPolygon(t);
}

}  // namespace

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
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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
    shape.vertices.clear();
    shape.contourEnds.clear();
    shape.combined.clear();
}

void ofVertex(float x, float y) { shape.vertices.push_back(Vertex{double(x), double(y), 0.0}); }

void ofNextContour(bool /*close*/) { endContour(); }

void ofEndShape(bool /*close*/) {
    // The tessellator closes every contour itself, so close changes nothing.
    endContour();
    if (!shape.contourEnds.empty()) fillWithTessellator(shape);
    ofBeginShape();
}
