// Many random edits on the real scene, with the world checked after every step: places, picks
// up, carries, drops over borders and corners, cancels, changes tools, undoes and redoes, and
// flies so that tiles stream out and in. ORV_RANDOM_EDIT_STEPS sets the number of steps
// (default 300), ORV_RANDOM_EDIT_SEED the seed (default fixed).

#include "EditingSceneFixture.h"
#include "support/WorldRecordChecks.h"

#include "world/core/WorldStorage.h"

#include <cstdlib>
#include <map>
#include <random>
#include <set>

namespace orv::test {
namespace {

// Parses the variable as a base-10 integer. An unset or empty variable gives the fallback, and
// text that is not a number parses as 0.
int64_t EnvOr(const char* name, int64_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoll(value, nullptr, 10) : fallback;
}

// kSide gives a 3 x 3 grid of 512-unit tiles, 1536 units on a side.
class RandomEditingTest : public EditingSceneFixture {
protected:
    static constexpr int64_t kSide = 3;

    // The shared checks, then what only the real scene shows: bodies, the visibility of carried
    // trees, the tiles' batches and the cursor node.
    void CheckWorld(const std::string& step) {
        SCOPED_TRACE(step);
        // The returned set holds every entity that some record owns; the scene's entity count is
        // checked against it below.
        const std::set<world::EntityHandle*> owned = ExpectConsistentRecords(world, *editor);
        for (int64_t r = 0; r < kSide; ++r)
            for (int64_t c = 0; c < kSide; ++c) {
                world::WorldTile& tile = world.grid.cell(r, c);
                // A tile that is not loaded must have no batch.
                if (tile.state != world::Loaded) {
                    EXPECT_EQ(tile.staticGeometry, nullptr);
                    continue;
                }
                for (const world::PlacedObject& o : tile.objects)
                    EXPECT_EQ(o.body != nullptr, o.tree != nullptr) << "tree parts, and only they, have bodies";
                size_t batched = 0;
                // batched counts the parts of trees that are not lifted and have entities. Those
                // entities must be hidden, because the batch draws them, and the entities of
                // lifted trees must be visible.
                for (const world::PlacedTree& t : tile.trees)
                    for (const world::PlacedObject& o : tile.objects) {
                        if (o.tree != &t || !o.entity) continue;
                        if (!t.lifted) ++batched;
                        EXPECT_EQ(world::ToEntity(o.entity)->getVisible(), t.lifted) << "shown only while lifted";
                    }
                EXPECT_EQ(BatchVertices(tile.staticGeometry), batched * kRigPartVertices) << r << c;
            }
        // The cursor carries exactly one node for each selected item.
        EXPECT_EQ(cursor->numChildren(), static_cast<unsigned>(editor->selection().size()));
        EXPECT_EQ(Rig().scene()->getMovableObjects("Entity").size(), owned.size()) << "entity without owner";
        // One terrain body for each loaded tile, plus one body for each record on a loaded tile
        // that has one.
        EXPECT_EQ(Rig().physics()->getNumCollisionObjects(),
                  static_cast<int>(LoadedTiles().size() + [&] {
                      size_t bodies = 0;
                      for (const world::WorldTile& tile : world.grid.cells())
                          if (tile.state == world::Loaded)
                              for (const world::PlacedObject& o : tile.objects) bodies += o.body != nullptr;
                      return bodies;
                  }()));
    }
};

TEST_F(RandomEditingTest, TheWorldStaysConsistentThroughRandomEditsAndSavesWhatItShows) {
    const int64_t steps = EnvOr("ORV_RANDOM_EDIT_STEPS", 300);
    const auto seed = static_cast<uint32_t>(EnvOr("ORV_RANDOM_EDIT_SEED", 20261215));
    std::mt19937 random(seed);
    // chance is true when random() % 100 is below percent, so chance(60) is true for draws 0 to
    // 59.
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };

    OpenEditor(kSide);
    double cameraX = 256, cameraZ = 256;
    ASSERT_TRUE(streamer->StreamTiles(cameraX, cameraZ));
    int64_t tool = 0;
    std::map<std::string, int> done;

    // A point on a random loaded tile; near its borders and corners more often than not.
    const auto pointOnLoadedTile = [&]() -> std::optional<editing::PickResult> {
        const TileSet loaded = LoadedTiles();
        if (loaded.empty()) return std::nullopt;
        auto it = loaded.begin();
        std::advance(it, static_cast<long>(random() % loaded.size()));
        // 60% of picks fall within 6 units of a tile border, and the rest within 256, which is
        // half a tile.
        const double edge = chance(60) ? 6 : 256;
        const auto along = [&](int64_t index) {
            const double base = 512.0 * static_cast<double>(index);
            // along picks either the low side [base, base + edge) or the high side up to base +
            // 512 - 0.01. For example, index 1 with edge 6 gives 512..518 or about 1006..1023.99.
            return chance(50) ? base + uniform(0, edge) : base + 512 - uniform(0.01, edge);
        };
        return PointAt(along(it->first), along(it->second));
    };

    for (int64_t step = 0; step < steps; ++step) {
        // kind 0-5 flies, 6-13 changes the tool, 14-17 undoes or redoes, and 18-99 acts on
        // whatever the editor is doing at that moment.
        const int kind = static_cast<int>(random() % 100);
        std::string what;
        if (kind < 6) {  // fly
            // The camera range goes 200 units past the 1536-unit grid on every side, so a flight
            // can leave few or no tiles loaded.
            cameraX = uniform(-200, 1736);
            cameraZ = uniform(-200, 1736);
            ASSERT_TRUE(streamer->StreamTiles(cameraX, cameraZ));
            what = "fly";
        } else if (kind < 14) {  // change tool
            // Tool 0 is the selection tool of the branches below, and it appears three times in
            // ten so that carrying happens often.
            const int64_t tools[] = {0, 0, 0, 1, 8, 10, 12, 15, 18, 20};
            tool = tools[random() % 10];
            // The current tool is left before the next one is entered, so a carry or preview is
            // ended first.
            editor->LeaveTool();
            editor->EnterTool(tool);
            what = "tool";
        } else if (kind < 18) {
            what = chance(50) ? "undo" : "redo";
            if (what == "undo") editor->Undo();
            else editor->Redo();
        } else if (editor->PlacementActive()) {  // place, or only move the preview
            if (auto at = pointOnLoadedTile()) {
                const bool press = chance(50);
                editor->PlaceStep(*at, press, tool, editing::HeldAction::First);
                what = press ? "place " + std::to_string(tool) : "hover preview";
            }
        } else if (tool == 0 && editor->auswahlModus()) {
            if (auto at = pointOnLoadedTile()) {
                // Drawn 0-4 carries, 5-7 drops with a press, and 8-9 cancels.
                const int act = static_cast<int>(random() % 10);
                if (act < 5) {
                    editor->SelectStep(*at, false, editing::HeldAction::None);
                    what = "carry";
                } else if (act < 8) {
                    editor->SelectStep(*at, true, editing::HeldAction::First);
                    what = "drop";
                } else {
                    editor->SelectStep(*at, false, editing::HeldAction::Second);
                    what = "cancel";
                }
            }
        } else if (tool == 0) {  // pick up a random object of a loaded tile
            std::vector<std::pair<world::TileIndex, world::EntityHandle*>> candidates;
            for (int64_t r = 0; r < kSide; ++r)
                for (int64_t c = 0; c < kSide; ++c)
                    if (world.grid.cell(r, c).state == world::Loaded)
                        for (const world::PlacedObject& o : world.grid.cell(r, c).objects)
                            candidates.push_back({{r, c}, o.entity});
            if (!candidates.empty()) {
                const auto& [tile, entity] = candidates[random() % candidates.size()];
                // Sometimes the terrain hit is another tile than the object's.
                const world::TileIndex hit = chance(20) ? world::TileIndex{(tile.row + 1) % kSide, tile.col} : tile;
                // The pick carries no point; only the tile and the entity under the pointer are
                // given.
                editor->SelectStep({hit.row, hit.col, {}, entity}, true, editing::HeldAction::First);
                what = "select";
            }
        }
        // A step that did nothing is neither counted nor checked.
        if (what.empty()) continue;
        ++done[what];
        editor->ClearBoxLines();
        // Box lines are redrawn each step while something is selected or previewed, so drawing
        // them is exercised on every state.
        if (editor->auswahlModus() || editor->PlacementActive()) editor->DrawSelectionBoxes();
        CheckWorld("step " + std::to_string(step) + ": " + what);
        // The run stops at the first failure so that the trace names the step that caused it.
        if (HasFatalFailure() || HasFailure()) break;
    }
    for (const auto& [what, count] : done) std::printf("  %-14s %d\n", what.c_str(), count);
    // The run must have made at least one drop and one placement with tool 8.
    EXPECT_GT(done["drop"], 0);
    EXPECT_GT(done["place 8"], 0);

    // Save and reopen: the same records.
    editor->LeaveTool();
    // Leaving the tool ends any carry, and every tile is unloaded before the files are written and
    // reopened.
    streamer->UnloadAll();
    std::string error;
    ASSERT_TRUE(world::SaveWorldFiles(world.grid, folder.path(), &error)) << error;
    world::World reopened;
    ASSERT_TRUE(world::LoadWorldFiles(reopened, folder.path(), kSide));
    // The records of both worlds are written as lines and compared line by line.
    const std::vector<std::string> before = RecordLines(world), after = RecordLines(reopened);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) ASSERT_EQ(after[i], before[i]) << "record line " << i;
}

}  // namespace
}  // namespace orv::test
