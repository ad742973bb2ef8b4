#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "world/core/TileGrid.h"

// Reading and writing the texts of "Baeume.txt" and "Objekte.txt" to and from the model.
namespace orv::world {

// A problem found while reading a world file, for the world tool's report.
struct ReadProblem {
    std::string file;
    int64_t line = 0;  // from 1; 0 for the file as a whole
    std::string message;
};
using ProblemList = std::vector<ReadProblem>;

// The reader's current tile, carried from the trees file into the objects file. A marker
// outside the grid leaves no current tile: its records are skipped up to the next marker.
struct ReaderPosition {
    TileIndex tile;
    bool inGrid = true;
};

struct ReadCounts {
    int64_t markers = 0;  // marker lines read, inside the grid or not
    int64_t records = 0;  // records added to the model
    int64_t skipped = 0;  // records of blocks outside the grid
    // The tiles outside the grid that markers named, each once, in the order met; at most
    // MaxOutsideMarkersKept of them.
    std::vector<TileIndex> outside;
};
inline constexpr size_t MaxOutsideMarkersKept = 16;

struct ReadOptions {
    std::function<void()> onMarker;   // after each marker line (the UI keeps its window alive)
    ProblemList* problems = nullptr;  // filled when set; reading is the same either way
    std::string fileName;             // for the problems
};

// Appends the records of the text to the tiles of the grid (trees first: object lines refer
// to trees by their position in the tile's list).
ReadCounts ReadTreesText(std::string_view text, TileGrid& grid, ReaderPosition& position,
                         const ReadOptions& options = {});
ReadCounts ReadObjectsText(std::string_view text, TileGrid& grid, ReaderPosition& position,
                           const ReadOptions& options = {});

// Writes the records of every tile in row, then col order, a marker line before each tile
// that has records of the file's kind. `flush` (when set) is called whenever `out` holds
// more than about a megabyte, and is expected to consume it; it returns false to stop.
using FlushFn = std::function<bool(std::string& out)>;
bool WriteTreesText(const TileGrid& grid, std::string& out, const FlushFn& flush = {});
bool WriteObjectsText(const TileGrid& grid, std::string& out, const FlushFn& flush = {});

// The records of a tile as plain values, the fields of their lines: a copy taken on the thread
// that owns the model, whose text can then be written on another one.
struct TreeLine {
    int64_t treeType, lifeMax, life, stage, lifeTimeMax, lifeTime;
};
struct ObjectLine {
    int64_t meshId;
    double x, y, z, pitch, yaw, roll;
    int64_t lifeMax, life, kind;
    int64_t treeIndex;  // in the tile's trees; -1 for none
    int64_t treeMember;
};
struct TileLines {
    TileIndex tile;
    std::vector<TreeLine> trees;
    std::vector<ObjectLine> objects;
};

// The tile's records; false (and nothing appended) when it has none.
bool CopyTileLines(const TileGrid& grid, int64_t row, int64_t col, std::vector<TileLines>& out);

// The same texts as the writers above give for the grid the lines were copied from (the tiles
// in the order copied, which is row, then col, for the whole grid).
void WriteTreesText(const std::vector<TileLines>& tiles, std::string& out);
void WriteObjectsText(const std::vector<TileLines>& tiles, std::string& out);

}  // namespace orv::world
