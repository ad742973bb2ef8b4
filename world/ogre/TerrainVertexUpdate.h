#pragma once

// Rewrites the vertices of part of a terrain, at every detail level the terrain keeps.
//
// The engine's own partial path (Terrain::dirtyRect, then update) cannot be used on this OGRE:
// its quadtree walk asks "left <= boundary OR right > offset ...", which every node passes, and
// a node whose vertex data lies outside the rectangle trims it to nothing, at (0, 0), which its
// vertex update asserts against. Only a rectangle that touches every node with vertex data, in
// practice the whole tile, gets through. The walk here visits only the nodes the rectangle
// overlaps, and hands each node a rectangle on its own sampling grid.

#include <OgrePrerequisites.h>

namespace Ogre {
class Terrain;
}

namespace orv::world {

// The terrain points x0 .. x1, y0 .. y1 (inclusive; x along a height row, y the row).
struct PointRect {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0 || y1 < y0; }
};

// Rewrites the vertex positions of those points from the terrain's heights, and the bounds of
// the nodes holding them.
void UpdateTerrainVertices(Ogre::Terrain& terrain, const PointRect& points);

}  // namespace orv::world
