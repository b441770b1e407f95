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

}  // namespace shapefill
