#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// Plain triangle meshes as the generator builds them, before they become engine mesh files.
namespace orv::assetgen {

struct Vec3 {
    double x = 0, y = 0, z = 0;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double k) const { return {x * k, y * k, z * k}; }
    double Dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 Cross(const Vec3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    double Length() const { return std::sqrt(Dot(*this)); }
    Vec3 Normalised() const {
        const double l = Length();
        return l > 0 ? *this * (1.0 / l) : Vec3{0, 1, 0};
    }
};

struct Vertex {
    Vec3 position;
    Vec3 normal;
    double u = 0, v = 0;
};

// One material's triangles.
struct SubMesh {
    std::string material;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, counter-clockwise seen from outside

    std::uint32_t Add(const Vertex& v) {
        vertices.push_back(v);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
};

struct Box {
    Vec3 min, max;
    bool Overlaps(const Box& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

struct MeshData {
    std::vector<SubMesh> subMeshes;

    // The sub-mesh for a material, created on first use, so each material is drawn once.
    SubMesh& For(const std::string& material);
    Box Bounds() const;
    std::size_t TriangleCount() const;
    void Translate(const Vec3& by);
};

}  // namespace orv::assetgen
