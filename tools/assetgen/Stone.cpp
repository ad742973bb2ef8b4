#include "Stone.h"

#include "AssetNames.h"
#include "Shapes.h"

namespace orv::assetgen {

MeshData BuildPlayerStone() {
    MeshData mesh;
    // Sunk a little into the ground so it stands on uneven terrain without a gap.
    AddRock(mesh.For(material::PlayerStone), {0, 0.75, 0}, {0.55, 0.85, 0.45}, 12, 18, 0.22, 5);
    return mesh;
}

}  // namespace orv::assetgen
