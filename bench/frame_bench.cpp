// The program's frame under the real kit in a real window: testApp itself,
// from a fixed seed, through four phases in one run, then a floor of empty
// frames. Run by frame_bench.sh under a private X server.
//
// Per frame it records the main thread's CPU time in testApp::update and in
// testApp::draw, and the frame's wall time from one update to the next
// (update, the swap that shows the frame before, clear, draw, and the wait
// for the frame's rasterization). The shapes each draw made are kept and,
// at the start of the next update, before that frame's clock starts, drawn
// again by both of the kit's fills and by a bare submission of the same
// vertices with no tessellation: CPU time of the calls alone, and wall time
// up to glFinish() (the rasterizer's work included).
//
//   frame_bench [stencil|whole]   the fill testApp::draw uses
#include "ofMain.h"
#include "testApp.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

const int kSeed = 2024;

enum Phase { kOpening, kSettled, kGathered, kLoud, kFloor, kUnmeasured };
const char* const kPhaseNames[] = {"opening", "settled", "gathered", "loud", "floor"};
const int kPhases = 5;

// Frames are counted from 1, one per update.
struct PhaseSpan {
    Phase phase;
    int first, last;
};
const PhaseSpan kSpans[] = {
    {kOpening, 1, 100},     {kSettled, 500, 1500}, {kGathered, 1501, 1800},
    {kLoud, 1801, 2100},    {kFloor, 2101, 2400},
};
const int kLastFrame = 2400;
const int kGatherX = 960, kGatherY = 540;
const int kLoudness = 320;

Phase phaseOf(int frame) {
    for (const PhaseSpan& s : kSpans)
        if (frame >= s.first && frame <= s.last) return s.phase;
    return kUnmeasured;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}
double wallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct Loop {
    std::vector<float> xy;
    float r, g, b, a;
};

// The metrics, one series each per phase.
enum Metric {
    kUpdateCpu, kDrawCpu, kFrameWall,
    kStencilCpu, kStencilWall, kWholeCpu, kWholeWall,
    kBareCpu, kBareWall, kCrossings, kMetrics
};
const char* const kMetricNames[] = {
    "update, CPU",
    "draw, CPU",
    "frame, wall (incl. swap)",
    "stencil fill, CPU",
    "stencil fill, wall+glFinish",
    "whole GLU fill (reference), CPU",
    "whole GLU fill (reference), wall+glFinish",
    "bare fans, CPU",
    "bare fans, wall+glFinish",
    "crossings (frame 1, every 10th)",
};

std::vector<double> series[kPhases][kMetrics];

// Each segment pair of all loops, self-crossings included; what GLU's whole
// fill has to resolve.
double countCrossings(const std::vector<Loop>& loops) {
    struct Seg { float ax, ay, bx, by; int loop, index, size; };
    std::vector<Seg> segs;
    for (std::size_t l = 0; l < loops.size(); ++l) {
        const std::vector<float>& p = loops[l].xy;
        const int n = int(p.size() / 2);
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            segs.push_back({p[2 * i], p[2 * i + 1], p[2 * j], p[2 * j + 1], int(l), i, n});
        }
    }
    auto side = [](double ax, double ay, double bx, double by, double px, double py) {
        const double c = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
        return (c > 0) - (c < 0);
    };
    long count = 0;
    for (std::size_t i = 0; i < segs.size(); ++i)
        for (std::size_t j = i + 1; j < segs.size(); ++j) {
            const Seg& s = segs[i];
            const Seg& t = segs[j];
            if (s.loop == t.loop) {
                const int d = std::abs(s.index - t.index);
                if (d == 1 || d == s.size - 1) continue;  // neighbours share a vertex
            }
            if (side(s.ax, s.ay, s.bx, s.by, t.ax, t.ay) * side(s.ax, s.ay, s.bx, s.by, t.bx, t.by) < 0 &&
                side(t.ax, t.ay, t.bx, t.by, s.ax, s.ay) * side(t.ax, t.ay, t.bx, t.by, s.bx, s.by) < 0)
                ++count;
        }
    return double(count);
}

// The program's two passes, through the kit.
void drawThroughKit(const std::vector<Loop>& loops) {
    ofSetColor(255, 255, 255);
    ofBeginShape();
    for (const Loop& l : loops) {
        for (std::size_t i = 0; i < l.xy.size(); i += 2) ofVertex(l.xy[i], l.xy[i + 1]);
        ofNextContour(false);
    }
    ofEndShape(false);
    for (const Loop& l : loops) {
        glColor4f(l.r, l.g, l.b, l.a * 0.5f);
        ofBeginShape();
        for (std::size_t i = 0; i < l.xy.size(); i += 2) ofVertex(l.xy[i], l.xy[i + 1]);
        ofEndShape(false);
    }
}

// The same vertices with no tessellation and no parity: a fan per loop in
// each pass. Not the picture, the limit of any fill's own work.
void drawBare(const std::vector<Loop>& loops) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glColor4f(1, 1, 1, 1);
    for (const Loop& l : loops) {
        glVertexPointer(2, GL_FLOAT, 0, l.xy.data());
        glDrawArrays(GL_TRIANGLE_FAN, 0, GLsizei(l.xy.size() / 2));
    }
    for (const Loop& l : loops) {
        glColor4f(l.r, l.g, l.b, l.a * 0.5f);
        glVertexPointer(2, GL_FLOAT, 0, l.xy.data());
        glDrawArrays(GL_TRIANGLE_FAN, 0, GLsizei(l.xy.size() / 2));
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

double median(std::vector<double> v) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
double p95(std::vector<double> v) {
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(std::ceil(0.95 * double(v.size()))) - 1)];
}

class BenchApp : public testApp {
public:
    explicit BenchApp(ofShapeFill fill) : fill(fill) {}

    void setup() override {
        // After the kit's own seeding: every run steps the same loops.
        ofSeedRandom(kSeed);
        ofSetShapeFill(fill);
        testApp::setup();
    }

    void update() override {
        // The frame's clock runs from here to the next update's first line,
        // so the yardsticks below stay out of it. The kit swaps a frame only
        // at the next display, so the frame may still be rasterizing here:
        // the clock ends once it is done, or the yardsticks' glFinish would
        // take that work out of it.
        if (frame > 0) {
            glFinish();
            record(frame, kFrameWall, wallMs() - frameStart);
        }
        if (!kept.empty()) measureFills();
        frameStart = wallMs();
        ++frame;
        if (frame > kLastFrame) finish();

        const Phase phase = phaseOf(frame);
        mouseDown = phase == kGathered;
        mouseX = kGatherX;
        mouseY = kGatherY;
        loudness.store(phase == kLoud ? kLoudness : 0);
        if (phase == kFloor) return;
        const double c0 = threadCpuMs();
        testApp::update();
        record(frame, kUpdateCpu, threadCpuMs() - c0);
    }

    void draw() override {
        if (phaseOf(frame) == kFloor) return;
        const double c0 = threadCpuMs();
        testApp::draw();
        record(frame, kDrawCpu, threadCpuMs() - c0);
        if (phaseOf(frame) != kUnmeasured) keep();
        if (frame == kSpans[1].first) {
            std::printf("window %dx%d at frame %d\n", ofGetWidth(), ofGetHeight(), frame);
        }
    }

private:
    void record(int f, Metric m, double v) {
        const Phase p = phaseOf(f);
        if (p != kUnmeasured) series[p][m].push_back(v);
    }

    void keep() {
        kept.resize(strands.size());
        for (std::size_t i = 0; i < strands.size(); ++i) {
            const JStrand* s = strands[i];
            Loop& l = kept[i];
            l.xy.clear();
            for (const JMass* m : s->masses) {
                l.xy.push_back(m->x);
                l.xy.push_back(m->y);
            }
            l.r = s->r;
            l.g = s->g;
            l.b = s->b;
            l.a = s->a;
        }
        keptFrame = frame;
    }

    template <class Draw>
    void time(Metric cpu, Metric wall, Draw draw) {
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glFinish();
        const double w0 = wallMs();
        const double c0 = threadCpuMs();
        draw();
        const double c1 = threadCpuMs();
        glFinish();
        const double w1 = wallMs();
        record(keptFrame, cpu, c1 - c0);
        record(keptFrame, wall, w1 - w0);
    }

    // The kept shapes of the last draw, by both fills; the back buffer is
    // cleared again by the next display.
    void measureFills() {
        const auto kit = [this](ofShapeFill f) {
            return [this, f] {
                ofSetShapeFill(f);
                drawThroughKit(kept);
            };
        };
        time(kStencilCpu, kStencilWall, kit(OF_FILL_STENCIL));
        time(kWholeCpu, kWholeWall, kit(OF_FILL_TESSELLATED_WHOLE));
        time(kBareCpu, kBareWall, [this] { drawBare(kept); });
        ofSetShapeFill(fill);
        if (keptFrame == 1 || keptFrame % 10 == 0) record(keptFrame, kCrossings, countCrossings(kept));
        kept.clear();
        glFinish();
    }

    void finish() {
        std::printf("\nfill in testApp::draw: %s; times in ms, median / p95\n",
                    fill == OF_FILL_STENCIL ? "stencil" : "whole");
        for (int p = 0; p < kPhases; ++p) {
            std::printf("\n%s (frames %d-%d)\n", kPhaseNames[p], kSpans[p].first, kSpans[p].last);
            for (int m = 0; m < kMetrics; ++m) {
                if (series[p][m].empty()) continue;
                std::printf("  %-44s %10.3f %10.3f\n", kMetricNames[m], median(series[p][m]),
                            p95(series[p][m]));
            }
            if (p == kFloor) continue;
            const double draw = median(series[p][kDrawCpu]);
            std::printf("  draw CPU / whole GLU CPU    %8.3f\n", draw / median(series[p][kWholeCpu]));
            std::printf("  draw CPU / bare CPU         %8.3f\n", draw / median(series[p][kBareCpu]));
            std::printf("  stencil / whole, wall+glFinish %5.3f\n",
                        median(series[p][kStencilWall]) / median(series[p][kWholeWall]));
        }
        std::printf("\nsummary: phase draw_cpu_ms whole_cpu_ms bare_cpu_ms draw/whole draw/bare frame_wall_ms\n");
        for (int p = 0; p < kFloor; ++p) {
            const double draw = median(series[p][kDrawCpu]);
            std::printf("summary: %-8s %8.3f %8.3f %8.3f %6.3f %6.2f %8.3f\n", kPhaseNames[p], draw,
                        median(series[p][kWholeCpu]), median(series[p][kBareCpu]),
                        draw / median(series[p][kWholeCpu]), draw / median(series[p][kBareCpu]),
                        median(series[p][kFrameWall]));
        }
        std::printf("summary: floor    frame wall %.3f ms\n", median(series[kFloor][kFrameWall]));
        std::fflush(stdout);
        std::exit(0);
    }

    ofShapeFill fill;
    int frame = 0;
    double frameStart = 0;
    std::vector<Loop> kept;
    int keptFrame = 0;
};

}  // namespace

int main(int argc, char** argv) {
    ofShapeFill fill = OF_FILL_STENCIL;
    if (argc > 1) {
        const std::string name = argv[1];
        if (name == "whole") fill = OF_FILL_TESSELLATED_WHOLE;
        else if (name != "stencil") {
            std::fprintf(stderr, "usage: frame_bench [stencil|whole]\n");
            return 2;
        }
    }
    // As the program starts: a window that goes full screen at the first display.
    ofSetupOpenGL(1024, 768, OF_WINDOW);
    GLint stencil = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("renderer: %s, OpenGL %s, stencil bits %d, LP_NUM_THREADS=%s\n",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                reinterpret_cast<const char*>(glGetString(GL_VERSION)), stencil,
                threads ? threads : "(unset)");
    std::fflush(stdout);
    ofRunApp(new BenchApp(fill));
    return 0;
}
