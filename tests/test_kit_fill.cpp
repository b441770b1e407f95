// The stencil fill's geometry: the parity triangles of a contour give its
// odd fill, checked against winding numbers at sample points.
#include "ShapeFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using Poly = std::vector<float>;  // x, y pairs, closed
const double kPi = 3.14159265358979323846;

struct Point { double x, y; };

Poly regular(int n, double radius, double turns = 1, double cx = 0, double cy = 0) {
    Poly p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * turns * i / n;
        p.push_back(float(cx + radius * std::cos(a)));
        p.push_back(float(cy + radius * std::sin(a)));
    }
    return p;
}

// Masses one radian apart on a small circle: how every strand starts.
Poly foldedStar(int n, double radius) {
    Poly p;
    for (int i = 0; i < n; ++i) {
        p.push_back(float(radius * std::cos(double(i))));
        p.push_back(float(radius * std::sin(double(i))));
    }
    return p;
}

// A loop that has opened out: a circle with a wobble in its radius.
Poly wobbly(int n, double radius, double wobble, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> d(-wobble, wobble);
    Poly p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n, r = radius + d(random);
        p.push_back(float(r * std::cos(a)));
        p.push_back(float(r * std::sin(a)));
    }
    return p;
}

// Random vertices in a box: folds over itself everywhere.
Poly scribble(int n, double size, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> d(-size, size);
    Poly p;
    for (int i = 0; i < 2 * n; ++i) p.push_back(float(d(random)));
    return p;
}

const Poly kSquare = {-1, -1, 1, -1, 1, 1, -1, 1};
const Poly kNotched = {-2, -2, -1, -2, -1, 1, 1, 1, 1, -2, 2, -2, 2, 2, -2, 2};  // a U: concave
const Poly kBowtie = {-1, -1, 1, 1, 1, -1, -1, 1};

int winding(const Poly& p, Point q) {
    const std::size_t n = p.size() / 2;
    int w = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const double ax = p[2 * i], ay = p[2 * i + 1], bx = p[2 * j], by = p[2 * j + 1];
        const double side = (bx - ax) * (q.y - ay) - (by - ay) * (q.x - ax);
        if (ay <= q.y && by > q.y && side > 0) ++w;
        if (ay > q.y && by <= q.y && side < 0) --w;
    }
    return w;
}

bool inTriangle(Point a, Point b, Point c, Point q) {
    auto side = [](Point u, Point v, Point w) { return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x); };
    const double d1 = side(a, b, q), d2 = side(b, c, q), d3 = side(c, a, q);
    return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

// Sample points over the polygon's bounds, off any round coordinate so none
// falls on an edge.
std::vector<Point> samples(const Poly& p) {
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    for (std::size_t i = 0; i < p.size(); i += 2) {
        x0 = std::fmin(x0, p[i]), x1 = std::fmax(x1, p[i]);
        y0 = std::fmin(y0, p[i + 1]), y1 = std::fmax(y1, p[i + 1]);
    }
    std::vector<Point> out;
    const int steps = 97;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j)
            out.push_back({x0 + (x1 - x0) * (i + 0.01234567) / steps, y0 + (y1 - y0) * (j + 0.0345678) / steps});
    return out;
}

Point vertex(const Poly& p, std::size_t i) { return {p[2 * i], p[2 * i + 1]}; }

// The loop the program draws: both end masses sit on the anchor, so the
// last vertex repeats the first and the closing edge has no length.
Poly pinned(Poly p) {
    p.push_back(p[0]);
    p.push_back(p[1]);
    return p;
}

struct Case {
    std::string name;
    Poly poly;
};

std::vector<Case> cases() {
    return {
        {"triangle", {0, 0, 4, 0, 0, 3}},
        {"square", kSquare},
        {"regular 50-gon", regular(50, 500)},
        {"regular 51-gon, clockwise", [] { Poly p = regular(51, 300); for (std::size_t i = 1; i < p.size(); i += 2) p[i] = -p[i]; return p; }()},
        {"opened-out loop", wobbly(55, 500, 40, 3)},
        {"opened-out loop, pinned at both ends", pinned(wobbly(55, 500, 40, 4))},
        {"notched square", kNotched},
        {"bowtie", kBowtie},
        {"pentagram", regular(5, 70, 2)},
        {"a loop run round twice", regular(24, 40, 2)},
        {"folded star of 35", foldedStar(35, 1)},
        {"folded star of 74, pinned at both ends", pinned(foldedStar(74, 100))},
        {"scribble of 60", scribble(60, 300, 9)},
    };
}

TEST(ShapeFillTest, ParityTrianglesGiveTheOddFill) {
    for (const Case& c : cases()) {
        const std::size_t n = c.poly.size() / 2;
        // Placed after other vertices, as a later contour of a shape is.
        const std::size_t offset = 7;
        Poly shape(2 * offset, 0.0f);
        shape.insert(shape.end(), c.poly.begin(), c.poly.end());
        std::vector<unsigned> tris = {99};  // appended to, never cleared
        shapefill::appendParityTriangles(offset, offset + n, tris);
        ASSERT_EQ(1 + 3 * (n - 2), tris.size()) << c.name;
        EXPECT_EQ(99u, tris[0]);
        for (std::size_t k = 1; k < tris.size(); ++k) {
            ASSERT_GE(tris[k], offset) << c.name;
            ASSERT_LT(tris[k], offset + n) << c.name;
        }
        int wrong = 0;
        for (Point q : samples(c.poly)) {
            int covering = 0;
            for (std::size_t k = 1; k < tris.size(); k += 3)
                covering += inTriangle(vertex(shape, tris[k]), vertex(shape, tris[k + 1]),
                                       vertex(shape, tris[k + 2]), q);
            wrong += (covering % 2 != 0) != (winding(c.poly, q) % 2 != 0);
        }
        EXPECT_EQ(0, wrong) << c.name;
    }
}

TEST(ShapeFillTest, TooFewVerticesGiveNoTriangles) {
    for (std::size_t n : {0u, 1u, 2u}) {
        std::vector<unsigned> tris;
        shapefill::appendParityTriangles(3, 3 + n, tris);
        EXPECT_TRUE(tris.empty()) << n;
    }
}

}  // namespace
