/*
 * Decides whether a placed object gets an engine entity: flagged defects, float range and a loaded
 * mesh must all pass.
 */
#include "world/core/World.h"

namespace orv::world {

bool CanCreateEntity(const PlacedObject& object, const MeshTable& meshes) {
    if (object.defects & (BadMeshId | NonFinitePosition)) return false;
    if (!FitsEngineFloat(object.x) || !FitsEngineFloat(object.y) || !FitsEngineFloat(object.z)) return false;
    return meshes.at(object.meshId) != nullptr;
}

}  // namespace orv::world
