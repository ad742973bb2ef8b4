#pragma once

#include "MeshData.h"

// Building blocks of the generated meshes.
namespace orv::assetgen {

// A closed tube along a path of points with a radius at each point, `sides` around. u runs
// around the tube `uRepeat` times, v along it `vPerUnit` times per world unit. No end caps.
void AddTube(SubMesh& sub, const std::vector<Vec3>& path, const std::vector<double>& radii, int sides,
             double uRepeat, double vPerUnit);

// A flat round cap facing `normal`, its texture centred on the disc.
void AddDisc(SubMesh& sub, const Vec3& centre, const Vec3& normal, double radius, int sides);

// A square card of half size `half`, lit as if it faced `shadingNormal` (leaf clusters are lit
// as part of a crown, not as flat cards).
void AddCard(SubMesh& sub, const Vec3& centre, const Vec3& right, const Vec3& up, double half,
             const Vec3& shadingNormal);

// A closed, lumpy rock: a sphere of `rings` by `segments`, each point pushed out by
// radius(direction), then scaled per axis; normals are averaged over the seams.
void AddRock(SubMesh& sub, const Vec3& centre, const Vec3& scale, int rings, int segments,
             double bumpiness, unsigned seed);

// Recomputes every vertex normal from the faces around it; vertices at the same place share it.
void SmoothNormals(SubMesh& sub);

}  // namespace orv::assetgen
