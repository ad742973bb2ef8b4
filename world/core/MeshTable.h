#pragma once

#include <cstdint>
#include <vector>

#include "world/core/Handles.h"
#include "world/core/WorldConstants.h"

namespace orv::world {

// The mesh of each mesh identifier, 0 to MaxMeshId; empty slots are null.
class MeshTable {
public:
    MeshTable() : meshes_(static_cast<size_t>(MeshTableSize), nullptr) {}

    static bool validId(int64_t meshId) { return meshId >= 0 && meshId <= MaxMeshId; }

    // The mesh of an identifier; null for an empty slot or an identifier out of range.
    MeshHandle* at(int64_t meshId) const {
        return validId(meshId) ? meshes_[static_cast<size_t>(meshId)] : nullptr;
    }
    // Returns false (and stores nothing) for an identifier out of range.
    bool set(int64_t meshId, MeshHandle* mesh) {
        if (!validId(meshId)) return false;
        meshes_[static_cast<size_t>(meshId)] = mesh;
        return true;
    }

private:
    std::vector<MeshHandle*> meshes_;
};

}  // namespace orv::world
