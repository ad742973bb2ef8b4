/*
 * Implements MeshData's material lookup, bounding box, triangle count and translation by walking
 * the vertices or indices of each sub-mesh.
 */
#include "MeshData.h"

#include <algorithm>
#include <limits>

namespace orv::assetgen {

// Linear search by name. A reference returned earlier becomes invalid when a later call appends a
// sub-mesh, since push_back may reallocate.
SubMesh& MeshData::For(const std::string& material) {
    for (SubMesh& s : subMeshes)
        if (s.material == material) return s;
    subMeshes.push_back(SubMesh{material, {}, {}});
    return subMeshes.back();
}

Box MeshData::Bounds() const {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // With no vertices the box stays inverted, min at +inf and max at -inf.
    Box b{{inf, inf, inf}, {-inf, -inf, -inf}};
    for (const SubMesh& s : subMeshes) {
        for (const Vertex& v : s.vertices) {
            b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y), std::min(b.min.z, v.position.z)};
            b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y), std::max(b.max.z, v.position.z)};
        }
    }
    return b;
}

std::size_t MeshData::TriangleCount() const {
    std::size_t n = 0;
    for (const SubMesh& s : subMeshes) n += s.indices.size() / 3;
    return n;
}

void MeshData::Translate(const Vec3& by) {
    for (SubMesh& s : subMeshes)
        for (Vertex& v : s.vertices) v.position = v.position + by;
}

}  // namespace orv::assetgen
