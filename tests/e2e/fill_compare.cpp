// The program's own loops, filled by the kit's stencil fill and compared
// with GLU's whole-polygon fill, in a full-screen window under an X server
// of its own (fill_compare.sh). testApp runs from a fixed seed; at chosen
// steps of its simulation (opening, settled, gathered by the mouse, shaken
// loud) the white pass alone and the whole picture (white pass, then the
// blended colour pass) are drawn by both fills and read back. Pixels may
// differ only along edges, and at most 0.1 % of the window.
//
// Prints one line per comparison and "fill: all checks passed", or a FAIL
// line per failed check; ends through exit() like Escape does.
#include "ofMain.h"
#include "testApp.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

const int kW = 1920;
const int kH = 1080;
const long kMaxDiffering = long(kW) * kH / 1000;  // 0.1 % of the window

struct Checkpoint {
    int step;
    const char* name;
    long minLit;  // pixels the reference lights at least: a blank picture agrees with anything
};
// Steps of the simulation, counted once the window has its full size. The
// folded stars are a few pixels across and open out over some 60 steps.
const Checkpoint kCheckpoints[] = {
    {0, "opening, the folded stars", 20},
    {10, "opening, step 10", 500},
    {30, "opening, step 30", 5000},
    {60, "opening, step 60", 100000},
    {1000, "settled", 100000},
    {1300, "gathered", 100000},
    {1400, "loud", 100000},
};
const int kGatherFirst = 1001, kGatherLast = 1300;
const int kLoudFirst = 1301, kLoudLast = 1400;

class CompareApp : public testApp {
public:
    void setup() override {
        ofSeedRandom(7);
        testApp::setup();
    }

    void update() override {
        // The loops wait for the window to fill the screen, so every
        // checkpoint is drawn at its full size.
        if (ofGetWidth() != kW || ofGetHeight() != kH) return;
        if (pendingCheck()) return;
        ++step;
        mouseDown = step >= kGatherFirst && step <= kGatherLast;
        mouseX = 960;
        mouseY = 540;
        loudness.store(step >= kLoudFirst && step <= kLoudLast ? 320 : 0);
        testApp::update();
    }

    void draw() override {
        if (ofGetWidth() != kW || ofGetHeight() != kH || !pendingCheck()) return;
        const Checkpoint& c = kCheckpoints[next];
        compare(c, "white pass", [this] { whitePass(); });
        compare(c, "whole picture", [this] { testApp::draw(); });
        ofSetShapeFill(OF_FILL_STENCIL);
        ++next;
        if (next == std::size(kCheckpoints)) {
            std::printf(failures ? "fill: %d failed\n" : "fill: all checks passed\n", failures);
            std::fflush(stdout);
            std::exit(failures ? 1 : 0);
        }
    }

private:
    bool pendingCheck() const {
        return next < std::size(kCheckpoints) && kCheckpoints[next].step == step;
    }

    // The first half of testApp::draw.
    void whitePass() {
        ofSetColor(255, 255, 255);
        ofBeginShape();
        for (JStrand* s : strands) {
            for (JMass* m : s->masses) ofVertex(m->x, m->y);
            ofNextContour(false);
        }
        ofEndShape(false);
    }

    template <class Draw>
    void render(ofShapeFill fill, Draw draw, ofImage& out) {
        ofBackground(0, 0, 0);
        ofClearBackground();
        ofSetShapeFill(fill);
        draw();
        out.grabScreen(0, 0, kW, kH);
    }

    template <class Draw>
    void compare(const Checkpoint& c, const char* what, Draw draw) {
        ofImage want, got;
        render(OF_FILL_TESSELLATED_WHOLE, draw, want);
        render(OF_FILL_STENCIL, draw, got);

        long differing = 0, offEdge = 0, lit = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const unsigned char* p = at(want, x, y);
                if (p[0] | p[1] | p[2]) ++lit;
                if (same(want, x, y, got, x, y)) continue;
                ++differing;
                if (!onEdge(want, x, y)) ++offEdge;
            }
        std::printf("fill: %-26s %-13s %7ld differ, %ld off an edge, %ld lit\n", c.name, what,
                    differing, offEdge, lit);
        if (differing > kMaxDiffering) fail(c, what, "too many pixels differ");
        if (offEdge > 0) fail(c, what, "pixels differ away from any edge");
        if (lit < c.minLit) fail(c, what, "hardly anything drawn");
    }

    static const unsigned char* at(const ofImage& im, int x, int y) {
        return &im.pixels[(std::size_t(y) * std::size_t(im.width) + std::size_t(x)) * 3];
    }
    static bool same(const ofImage& a, int ax, int ay, const ofImage& b, int bx, int by) {
        const unsigned char* p = at(a, ax, ay);
        const unsigned char* q = at(b, bx, by);
        return p[0] == q[0] && p[1] == q[1] && p[2] == q[2];
    }
    // A pixel whose eight neighbours in the reference are not all its own
    // colour lies on an edge of the reference picture.
    static bool onEdge(const ofImage& im, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= im.width || ny >= im.height) continue;
                if (!same(im, x, y, im, nx, ny)) return true;
            }
        return false;
    }

    void fail(const Checkpoint& c, const char* what, const char* why) {
        ++failures;
        std::printf("fill: FAIL %s, %s: %s\n", c.name, what, why);
    }

    int step = 0;
    std::size_t next = 0;
    int failures = 0;
};

}  // namespace

int main() {
    // As the program starts: a window that goes full screen at the first display.
    ofSetupOpenGL(1024, 768, OF_WINDOW);
    ofRunApp(new CompareApp());
    return 0;
}
