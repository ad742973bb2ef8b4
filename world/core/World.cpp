#include "world/core/World.h"

#include <cfloat>
#include <cmath>

namespace orv::world {

namespace {
// The engine places entities at 32-bit float positions.
bool FitsEngineFloat(double v) { return std::isfinite(v) && std::fabs(v) <= FLT_MAX; }
}  // namespace

bool CanCreateEntity(const PlacedObject& object, const MeshTable& meshes) {
    if (object.defects & (BadMeshId | NonFinitePosition)) return false;
    if (!FitsEngineFloat(object.x) || !FitsEngineFloat(object.y) || !FitsEngineFloat(object.z)) return false;
    return meshes.at(object.meshId) != nullptr;
}

}  // namespace orv::world
