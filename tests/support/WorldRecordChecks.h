#pragma once

// What the editing tests read of a world after a step, the same over the engine double and over
// the real scene: the records as text, and how records, trees and the selection fit together.

#include <set>
#include <string>
#include <vector>

#include "editing/core/ObjectEditor.h"
#include "world/core/World.h"

namespace orv::test {

// Every record of every tile, without engine handles, one line each; trees by list position,
// positions and angles as the engine's 32-bit floats hold them.
std::vector<std::string> RecordLines(const world::World& world);

// Parts name trees of their own tile and a tree's entity fields are exactly its parts'; records
// of loaded tiles have entities of their own and records of other tiles none; the editor's
// modes agree with its selection, and a carried entity belongs to a record on a loaded tile.
// Returns the entities owned by records or by the preview, for the caller to compare with what
// its engine holds.
std::set<world::EntityHandle*> ExpectConsistentRecords(const world::World& world, const editing::ObjectEditor& editor);

}  // namespace orv::test
