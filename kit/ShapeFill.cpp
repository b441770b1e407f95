#include "ShapeFill.h"

namespace shapefill {

void appendParityTriangles(std::size_t start, std::size_t end, std::vector<unsigned>& out) {
    // Kept between calls so a steady frame allocates nothing.
    static thread_local std::vector<unsigned> ring, next;
    ring.clear();
    for (std::size_t i = start; i < end; ++i) ring.push_back(unsigned(i));
    while (ring.size() >= 3) {
        const std::size_t m = ring.size();
        next.clear();
        // Ears at the even places; on an even ring the last one wraps to the
        // first vertex, on an odd ring the last vertex is kept as it is.
        for (std::size_t i = 0; i + 1 < m; i += 2) {
            out.insert(out.end(), {ring[i], ring[i + 1], ring[(i + 2) % m]});
            next.push_back(ring[i]);
        }
        if (m % 2) next.push_back(ring[m - 1]);
        ring.swap(next);
    }
}

bool starFromMean(const float* xy, std::size_t n, float& px, float& py) {
    if (n < 3) return false;
    double sx = 0, sy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sx += xy[2 * i];
        sy += xy[2 * i + 1];
    }
    px = float(sx / double(n));
    py = float(sy / double(n));
    int sign = 0;
    int turns = 0;  // crossings of the ray from the mean toward +x
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = i + 1 < n ? i + 1 : 0;
        const double ax = double(xy[2 * i]) - px, ay = double(xy[2 * i + 1]) - py;
        const double bx = double(xy[2 * j]) - px, by = double(xy[2 * j + 1]) - py;
        const double cross = ax * by - ay * bx;
        const int side = (cross > 0) - (cross < 0);
        if (side == 0 || (sign != 0 && side != sign)) return false;
        sign = side;
        if ((ay < 0) != (by < 0)) {
            // Where the edge meets the line y = 0, and whether on the ray.
            const double x = ax + (bx - ax) * (-ay) / (by - ay);
            if (x > 0) ++turns;
        }
    }
    return turns == 1;
}

}  // namespace shapefill
