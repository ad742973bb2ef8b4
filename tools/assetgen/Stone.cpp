#include "Stone.h"

#include "AssetNames.h"
#include "Shapes.h"

#include <algorithm>

namespace orv::assetgen {

MeshData BuildPlayerStone() {
    MeshData mesh;
    SubMesh& stone = mesh.For(material::PlayerStone);
    AddRock(stone, {0, 0.55, 0}, {0.6, 0.85, 0.42}, 14, 20, 0.35, 5);
    // Cut flat a little below the ground, so the stone sits in the soil on its full width
    // instead of balancing on its lowest point.
    constexpr double Base = -0.1;
    for (Vertex& v : stone.vertices) v.position.y = std::max(v.position.y, Base);
    SmoothNormals(stone);
    return mesh;
}

}  // namespace orv::assetgen
