// The geometry behind the kit's stencil fill (ofGraphics.cpp), with no GL:
// which triangles give a contour's odd fill by their parity.
#pragma once

#include <cstddef>
#include <vector>

namespace shapefill {

// Appends, as indices into the shape's vertices, triangles whose odd cover
// is the odd fill of the closed contour of vertices [start, end): every
// point lies in an odd number of them exactly when the contour winds round
// it an odd number of times. Each round cuts off every other vertex as a
// small triangle with its two neighbours and goes on with the polygon of
// those left; winding numbers add, so the parity holds as with a fan, but
// most triangles are small. n - 2 triangles for n >= 3 vertices, none else.
void appendParityTriangles(std::size_t start, std::size_t end, std::vector<unsigned>& out);

}  // namespace shapefill
