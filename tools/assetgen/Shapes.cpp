/*
 * Appends geometry to a SubMesh: tubes swept along a path, flat discs, square cards and lumpy rock
 * spheres. Each builder records the vertex count before adding vertices and builds its triangle
 * indices relative to it, so several pieces can share one submesh. AddRock finishes with
 * SmoothNormals, which averages face normals over vertices that share a position.
 */
#include "Shapes.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace orv::assetgen {
namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

// Some unit vector at right angles to n.
Vec3 Perpendicular(const Vec3& n) {
    // Picks a reference axis that is not nearly parallel to n, so the cross product does not
    // vanish.
    const Vec3 ref = std::abs(n.y) < 0.9 ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    return ref.Cross(n).Normalised();
}

}  // namespace

void AddTube(SubMesh& sub, const std::vector<Vec3>& path, const std::vector<double>& radii, int sides,
             double uRepeat, double vPerUnit) {
    const auto first = static_cast<std::uint32_t>(sub.vertices.size());
    const std::size_t n = path.size();
    Vec3 side;
    double along = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Central difference of the neighbours for the tangent; the first and last points use a
        // one-sided difference.
        const Vec3 t = (path[i + 1 < n ? i + 1 : i] - path[i > 0 ? i - 1 : i]).Normalised();
        // Carry the ring's frame along the path so the tube does not twist.
        side = i == 0 ? Perpendicular(t) : (side - t * side.Dot(t)).Normalised();
        const Vec3 binormal = t.Cross(side);
        if (i > 0) along += (path[i] - path[i - 1]).Length();
        // Each ring has sides + 1 vertices: the last repeats the first position with u = uRepeat,
        // so the texture does not jump back to 0 across the last quad.
        for (int j = 0; j <= sides; ++j) {
            const double a = TwoPi * j / sides;
            const Vec3 dir = side * std::cos(a) + binormal * std::sin(a);
            sub.Add({path[i] + dir * radii[i], dir, uRepeat * j / sides, along * vPerUnit});
        }
    }
    const auto stride = static_cast<std::uint32_t>(sides + 1);
    // Each pair of neighbouring rings gives sides quads of two triangles; with n points and 8
    // sides that is (n - 1) * 16 triangles.
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(sides); ++j) {
            const std::uint32_t a = first + i * stride + j;
            const std::uint32_t c = a + stride;
            sub.Triangle(a, a + 1, c);
            sub.Triangle(a + 1, c + 1, c);
        }
    }
}

void AddDisc(SubMesh& sub, const Vec3& centre, const Vec3& normal, double radius, int sides) {
    const Vec3 n = normal.Normalised();
    const Vec3 side = Perpendicular(n);
    const Vec3 binormal = n.Cross(side);
    // Centre first, then sides + 1 rim vertices, so rim vertex j sits at middle + 1 + j and fan
    // triangle j joins rim vertices j and j + 1.
    const std::uint32_t middle = sub.Add({centre, n, 0.5, 0.5});
    for (int j = 0; j <= sides; ++j) {
        const double a = TwoPi * j / sides;
        const Vec3 dir = side * std::cos(a) + binormal * std::sin(a);
        sub.Add({centre + dir * radius, n, 0.5 + 0.5 * std::cos(a), 0.5 + 0.5 * std::sin(a)});
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(sides); ++j)
        sub.Triangle(middle, middle + 1 + j, middle + 2 + j);
}

void AddCard(SubMesh& sub, const Vec3& centre, const Vec3& right, const Vec3& up, double half,
             const Vec3& shadingNormal) {
    const Vec3 r = right.Normalised() * half;
    const Vec3 u = up.Normalised() * half;
    const Vec3 n = shadingNormal.Normalised();
    const std::uint32_t a = sub.Add({centre - r - u, n, 0, 1});
    sub.Add({centre + r - u, n, 1, 1});
    sub.Add({centre + r + u, n, 1, 0});
    sub.Add({centre - r + u, n, 0, 0});
    // Two triangles over corners 0-1-2 and 0-2-3; v runs from 1 along the bottom edge to 0 along
    // the top.
    sub.Triangle(a, a + 1, a + 2);
    sub.Triangle(a, a + 2, a + 3);
}

void AddRock(SubMesh& sub, const Vec3& centre, const Vec3& scale, int rings, int segments,
             double bumpiness, unsigned seed) {
    const auto first = static_cast<std::uint32_t>(sub.vertices.size());
    for (int i = 0; i <= rings; ++i) {
        const double theta = std::numbers::pi * i / rings;
        for (int j = 0; j <= segments; ++j) {
            // j % segments gives the closing column phi 0, so the seam's positions match the first
            // column exactly and SmoothNormals can merge them by position.
            const double phi = TwoPi * (j % segments) / segments;
            const Vec3 dir{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            // Bumps fade out toward the poles so that each pole stays one point.
            const double bump =
                0.5 * PeriodicValueNoise(phi / TwoPi * 3.0, theta / std::numbers::pi * 2.0, 3, 64, seed) +
                0.3 * PeriodicValueNoise(phi / TwoPi * 7.0, theta / std::numbers::pi * 5.0, 7, 64, seed + 1) +
                0.2 * PeriodicValueNoise(phi / TwoPi * 13.0, theta / std::numbers::pi * 9.0, 13, 64, seed + 2);
            // sin(theta) is 0 at both poles, so every vertex of the first and last ring gets
            // radius 1 and lands on one point.
            const double r = 1.0 + bumpiness * (2.0 * bump - 1.0) * std::sin(theta);
            // Narrower toward the top, like a stone set upright.
            const double waist = 1.0 - 0.3 * std::max(0.0, dir.y);
            const Vec3 p = dir * r;
            sub.Add({centre + Vec3{p.x * scale.x * waist, p.y * scale.y, p.z * scale.z * waist}, dir,
                     2.0 * j / segments, static_cast<double>(i) / rings});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(rings); ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            const std::uint32_t a = first + i * stride + j;
            const std::uint32_t c = a + stride;
            if (i > 0) sub.Triangle(a, a + 1, c);  // the top row's first triangle would be empty
            // Likewise the bottom row's second triangle would collapse onto the bottom pole.
            if (i + 1 < static_cast<std::uint32_t>(rings)) sub.Triangle(a + 1, c + 1, c);
        }
    }
    SmoothNormals(sub);
}

void SmoothNormals(SubMesh& sub) {
    using Key = std::tuple<double, double, double>;
    // Positions are keyed by exact value, so only bit-identical duplicates, such as ring seams and
    // poles, share a normal.
    std::map<Key, Vec3> sums;
    auto key = [](const Vertex& v) { return Key{v.position.x, v.position.y, v.position.z}; };
    for (std::size_t t = 0; t + 2 < sub.indices.size(); t += 3) {
        const Vertex& a = sub.vertices[sub.indices[t]];
        const Vertex& b = sub.vertices[sub.indices[t + 1]];
        const Vertex& c = sub.vertices[sub.indices[t + 2]];
        const Vec3 face = (b.position - a.position).Cross(c.position - a.position);  // area-weighted
        // The unnormalised cross product weights larger faces more; a corner position gets the
        // face added once for each corner at it.
        for (const Vertex* v : {&a, &b, &c}) sums[key(*v)] = sums[key(*v)] + face;
    }
    for (Vertex& v : sub.vertices) {
        const auto it = sums.find(key(v));
        // Vertices used by no triangle keep their old normal.
        if (it != sums.end()) v.normal = it->second.Normalised();
    }
}

}  // namespace orv::assetgen
