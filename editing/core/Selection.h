#pragma once

// The entities hanging on the cursor node: a placement preview or selected world objects.

#include <cstdint>

#include "editing/core/EditingEngine.h"
#include "world/core/CurrentList.h"
#include "world/core/Handles.h"
#include "world/core/WorldRecords.h"

namespace orv::editing {

struct SelectionEntry {
    world::EntityHandle* entity = nullptr;
    int64_t meshId = 0;
    int64_t kind = 0;
    world::PlacedTree* tree = nullptr;  // the tree of a selected part; none in a preview
    int64_t treeMember = 0;
    int64_t row = 0, col = 0;  // the tile holding the selected object's record
    Vec3 offset{};             // a preview entry's place on the cursor
};

using Selection = world::CurrentList<SelectionEntry>;

// What the object panel shows of a carried object: a tree's four life values, or a standalone
// object's life and maximum life.
struct CarriedLife {
    bool tree = false;
    int64_t life = 0, lifeMax = 0, lifeTime = 0, lifeTimeMax = 0;
    bool operator==(const CarriedLife&) const = default;
};

}  // namespace orv::editing
