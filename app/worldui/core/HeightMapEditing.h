#pragma once

// Height maps in and out of the open world: what the editor holds of each tile (the scene's
// heights for loaded tiles, the session's or the world folder's file for the others), an
// import that changes all tiles or none, and its undo step.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editing/core/Command.h"
#include "editing/core/TerrainTarget.h"
#include "editing/core/WorldDocument.h"
#include "world/core/HeightMapFolder.h"
#include "world/core/HeightMapTransfer.h"
#include "world/core/WorldSession.h"

namespace orv::app {

// A tile's heights as the editor has them now. `build` makes the file of a tile that has none.
world::TileHeightSource EditorTileHeights(editing::TerrainTarget& target, const world::WorldSession& session,
                                          world::TileFileBuilder build);

// What an import's undo step holds for a world of n tiles a side: every tile before and after.
std::size_t HeightMapUndoBytes(std::int64_t tilesPerSide);

// Every tile's heights before and after an import. Undo and redo put them into the loaded
// tiles' buffers and into the session for the others, so the step is ready whenever the
// document has its session and knows its loaded tiles. `build` captures nothing that may go
// before the document's world folder closes.
class HeightMapImportCommand : public editing::Command {
public:
    struct Tile {
        std::int64_t row = 0, col = 0;
        world::TileHeightValues before, after;
    };

    HeightMapImportCommand(world::TileFileBuilder build, std::vector<Tile> tiles);

    void Undo(editing::WorldDocument& document) override { Put(document, false); }
    void Redo(editing::WorldDocument& document) override { Put(document, true); }
    bool Ready(const editing::WorldDocument& document) const override;
    std::size_t MemoryBytes() const override;
    std::string Label() const override { return "heightmap"; }

    // Why tiles out of view could not take their heights at the last undo or redo; empty when all did.
    const std::string& problem() const { return problem_; }

private:
    void Put(editing::WorldDocument& document, bool after);

    world::TileFileBuilder build_;
    std::vector<Tile> tiles_;
    std::string problem_;
};

// An import in two steps: Prepare reads the map and gets every tile ready without changing
// what the world holds (the loaded tiles' new heights in memory, the others' new files in the
// session's staging folder), so it can stop at any tile; Apply then puts everything in place
// at once. Dropped before Apply, it leaves the world as it was.
class HeightMapImportRun {
public:
    // keepUndo: hold every tile's heights before and after, for the undo step.
    HeightMapImportRun(editing::TerrainTarget& target, world::WorldSession& session, world::TileFileBuilder build,
                       bool keepUndo);
    ~HeightMapImportRun();
    HeightMapImportRun(const HeightMapImportRun&) = delete;
    HeightMapImportRun& operator=(const HeightMapImportRun&) = delete;

    world::TransferResult Prepare(std::int64_t tilesPerSide, const std::filesystem::path& file,
                                  const world::HeightRange& range, const world::TransferProgress& progress,
                                  std::string* error);
    // The new heights into the loaded tiles (shown at the next frame) and the new files into the
    // session. The undo step when it was kept, else null. False in `ok` with the reason when a
    // staged file could not be moved (the tiles before it have their new heights).
    std::unique_ptr<editing::Command> Apply(bool& ok, std::string* error);

private:
    struct Loaded {
        std::int64_t row = 0, col = 0;
        world::TileHeightValues heights;
    };
    struct Staged {
        std::int64_t row = 0, col = 0;
        std::filesystem::path file;
    };

    editing::TerrainTarget& target_;
    world::WorldSession& session_;
    world::TileFileBuilder build_;
    bool keepUndo_;
    std::vector<Loaded> loaded_;
    std::vector<Staged> staged_;
    std::vector<HeightMapImportCommand::Tile> undo_;
};

}  // namespace orv::app
