// A small app on the real kit that draws known shapes and reads them back,
// run under an X server by kit_drawing.sh. It checks the screen mapping
// (origin top-left, one unit per pixel), the odd winding rule, colours,
// blending, capture orientation and the exit order; it prints one line per
// failed check and ends through exit() like Escape does.
//   kit_probe [stencil|whole]   the shape fill to draw with
#include "ofMain.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

const int kW = 400;
const int kH = 300;

struct Rgb { int r, g, b; };
const Rgb kGrey{200, 200, 200};
const Rgb kBlack{0, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kRed{255, 0, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kYellow{255, 255, 0};

// A U open at the top: concave, so no single fan from inside covers it.
void notchedSquare() {
    const float xy[][2] = {{160, 215}, {180, 215}, {180, 265}, {220, 265},
                           {220, 215}, {240, 215}, {240, 285}, {160, 285}};
    for (const auto& v : xy) ofVertex(v[0], v[1]);
}

void rect(float x0, float y0, float x1, float y1) {
    ofVertex(x0, y0);
    ofVertex(x1, y0);
    ofVertex(x1, y1);
    ofVertex(x0, y1);
}

class ProbeApp : public ofBaseApp {
public:
    ~ProbeApp() override { std::printf("probe: deleted\n"); }

    void update() override {
        // Between frames, as a key handler would: the back buffer holds the
        // frame just drawn.
        if (frames == 1) {
            ofImage image;
            image.grabScreen(0, 0, ofGetWidth(), ofGetHeight());
            expect(image, 12, 12, kGreen, "between frames the capture holds the last frame");
            expect(image, 175, 125, kGrey, "between frames: the overlap of two contours");
            betweenFramesChecked = true;
        }
    }

    void draw() override {
        ++frames;
        if (frames == 1) firstFrame();
        if (frames == 2) secondFrame();
    }

    void exit() override { std::printf("probe: exit\n"); }

private:
    void firstFrame() {
        if (ofGetWidth() != kW || ofGetHeight() != kH) {
            fail("window size %dx%d", ofGetWidth(), ofGetHeight());
        }
        GLint stencil = 0;
        glGetIntegerv(GL_STENCIL_BITS, &stencil);
        if (stencil < 1) fail("the window has no stencil buffer");
        ofImage cleared;
        cleared.grabScreen(0, 0, kW, kH);
        expectAll(cleared, kGrey, "the first frame clears to the default grey");
        ofBackground(0, 0, 0);  // takes effect at the next clear only

        // Top-left origin and one unit per pixel.
        ofSetColor(0, 255, 0);
        ofBeginShape();
        rect(10, 10, 50, 30);
        ofEndShape(false);

        // Two contours in one shape: their overlap is enclosed twice.
        ofSetColor(255, 0, 0);
        ofBeginShape();
        rect(100, 50, 200, 150);
        ofNextContour(false);
        rect(150, 100, 250, 200);
        ofEndShape(true);

        // One contour that winds twice round its middle (a pentagram): the
        // odd rule leaves the inner pentagon unpainted.
        ofSetColor(0, 0, 255);
        ofBeginShape();
        for (int k = 0; k < 5; ++k) {
            const double a = (-90.0 + 144.0 * k) * 3.14159265358979 / 180.0;
            ofVertex(float(320 + 70 * std::cos(a)), float(100 + 70 * std::sin(a)));
        }
        ofEndShape(false);

        // A loop that runs round twice, as a strand's first loop can: it
        // encloses its inside twice, so nothing is painted. This is the
        // contour GLU would draw as a plain fan without an edge-flag callback.
        ofSetColor(0, 0, 255);
        ofBeginShape();
        for (int k = 0; k < 24; ++k) {
            const double a = 2 * 360.0 / 24 * k * 3.14159265358979 / 180.0;
            ofVertex(float(320 + 40 * std::cos(a)), float(230 + 40 * std::sin(a)));
        }
        ofEndShape(false);

        // Out-of-range components are clamped.
        ofSetColor(300, -20, 128);
        ofBeginShape();
        rect(10, 200, 40, 230);
        ofEndShape(false);

        // Half-transparent black over grey.
        ofEnableAlphaBlending();
        glColor4f(0, 0, 0, 0.5f);
        ofBeginShape();
        rect(60, 200, 90, 230);
        ofEndShape(false);

        // The same concave shape twice, opaque green and then half-transparent
        // black: every pixel is blended once, and the first fill leaves
        // nothing behind that would hide the second.
        ofSetColor(0, 255, 0);
        ofBeginShape();
        notchedSquare();
        ofEndShape(false);
        glColor4f(0, 0, 0, 0.5f);
        ofBeginShape();
        notchedSquare();
        ofEndShape(false);

        // Empty contours around a real one are skipped.
        ofSetColor(0, 0, 255);
        ofBeginShape();
        ofNextContour(false);
        rect(110, 240, 140, 270);
        ofNextContour(false);
        ofEndShape(false);

        // A coordinate the tessellator refuses: one logged error, and the
        // frame goes on.
        const float inf = std::numeric_limits<float>::infinity();
        ofBeginShape();
        ofVertex(inf, inf);
        ofEndShape(false);
        ofSetColor(255, 255, 0);
        ofBeginShape();
        rect(360, 200, 390, 240);
        ofEndShape(false);

        ofImage image;
        image.grabScreen(0, 0, kW, kH);
        expect(image, 12, 12, kGreen, "square: top-left corner");
        expect(image, 47, 27, kGreen, "square: bottom-right corner");
        expect(image, 7, 7, kGrey, "square: outside top-left");
        expect(image, 53, 33, kGrey, "square: outside bottom-right");
        expect(image, 12, kH - 13, kGrey, "square: not mirrored to the bottom");
        expect(image, 120, 70, kRed, "two contours: first alone");
        expect(image, 175, 125, kGrey, "two contours: overlap");
        expect(image, 230, 180, kRed, "two contours: second alone");
        expect(image, 320, 45, kBlue, "pentagram: a point");
        expect(image, 320, 100, kGrey, "pentagram: middle, enclosed twice");
        expect(image, 320, 230, kGrey, "a loop run round twice: middle");
        expect(image, 320, 195, kGrey, "a loop run round twice: near its edge");
        expect(image, 25, 215, Rgb{255, 0, 128}, "clamped colour");
        expectNear(image, 75, 215, Rgb{100, 100, 100}, "half-transparent black over grey");
        expectNear(image, 170, 240, Rgb{0, 128, 0}, "a concave shape blended once: an arm");
        expectNear(image, 200, 275, Rgb{0, 128, 0}, "a concave shape blended once: the base");
        expectNear(image, 230, 220, Rgb{0, 128, 0}, "a concave shape blended once: a corner");
        expect(image, 200, 240, kGrey, "a concave shape: the notch");
        expect(image, 125, 255, kBlue, "empty contours skipped");
        expect(image, 375, 220, kYellow, "drawing goes on after a tessellator error");

        // A part of the window, measured from its top-left corner.
        ofImage part;
        part.grabScreen(10, 10, 40, 20);
        if (part.width != 40 || part.height != 20) fail("part size %dx%d", part.width, part.height);
        expectAll(part, kGreen, "a captured rectangle from the top-left");
    }

    void secondFrame() {
        ofImage image;
        image.grabScreen(0, 0, kW, kH);
        expect(image, 5, 5, kBlack, "the second frame clears to the colour set in the first");
        expect(image, kW - 5, kH - 5, kBlack, "the second frame: far corner");
        if (!betweenFramesChecked) fail("no update ran between the first two frames");
        std::printf(failures ? "probe: %d failed\n" : "probe: all checks passed\n", failures);
        std::fflush(stdout);
        std::exit(failures ? 1 : 0);
    }

    static Rgb at(const ofImage& image, int x, int y) {
        const unsigned char* p = &image.pixels[(std::size_t(y) * image.width + x) * 3];
        return Rgb{p[0], p[1], p[2]};
    }

    void expectNear(const ofImage& image, int x, int y, Rgb want, const char* what, int slack = 1) {
        const Rgb got = at(image, x, y);
        if (std::abs(got.r - want.r) > slack || std::abs(got.g - want.g) > slack ||
            std::abs(got.b - want.b) > slack) {
            fail("%s: at %d,%d %d %d %d, want %d %d %d", what, x, y, got.r, got.g, got.b, want.r,
                 want.g, want.b);
        }
    }
    void expect(const ofImage& image, int x, int y, Rgb want, const char* what) {
        expectNear(image, x, y, want, what, 0);
    }
    void expectAll(const ofImage& image, Rgb want, const char* what) {
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const Rgb got = at(image, x, y);
                if (got.r != want.r || got.g != want.g || got.b != want.b) {
                    return expect(image, x, y, want, what);
                }
            }
    }

    void fail(const char* format, ...) __attribute__((format(printf, 2, 3)));

    int frames = 0;
    int failures = 0;
    bool betweenFramesChecked = false;
};

void ProbeApp::fail(const char* format, ...) {
    ++failures;
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::printf("probe: FAIL %s\n", line);
}

}  // namespace

int main(int argc, char** argv) {
    ofSetupOpenGL(kW, kH, OF_WINDOW);
    const std::string fill = argc > 1 ? argv[1] : "stencil";
    if (fill == "whole") ofSetShapeFill(OF_FILL_TESSELLATED_WHOLE);
    else if (fill != "stencil") return 2;
    ofRunApp(new ProbeApp());
    return 0;
}
