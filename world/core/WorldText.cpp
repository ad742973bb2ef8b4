/*
 * Reads and writes the trees and objects texts, which are made of blocks: a marker line with a
 * tile's row and column, followed by that tile's record lines. ReadBlocks runs the shared line
 * loop, tracks the current tile in the caller's ReaderPosition, and hands each in-grid record to a
 * lambda that fills a tree or an object. Object lines link to trees by their index in the tile's
 * tree list, so a tile's trees must be read before its objects. Writing walks the grid row by row
 * and skips empty tiles; the grid writers pass the buffer to a flush function, while the TileLines
 * writers build the whole text from copied lines.
 */
#include "world/core/WorldText.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "world/core/TextFormat.h"
#include "world/core/World.h"
#include "world/core/WorldConstants.h"

namespace orv::world {

namespace {

// These counts match what AppendLine writes: six integer fields for a tree, and twelve fields for
// an object.
constexpr int TreeFieldCount = 6;
constexpr int ObjectFieldCount = 12;
// The buffer reaches the flush function once it holds at least 1 MiB.
constexpr size_t FlushThreshold = 1u << 20;

bool IsMarkerLine(const LineFields& fields) {
    // A marker's first field must be exactly the single TileMarker character; a longer first field
    // starting with it is a record line.
    return fields.count() >= 1 && fields[0].size() == 1 && fields[0][0] == TileMarker;
}

class Reporter {
public:
    explicit Reporter(const ReadOptions& options) : options_(options) {}
    // Callers check this first, so no messages are built when nobody collects them.
    bool active() const { return options_.problems != nullptr; }
    void add(int64_t line, std::string message) const {
        if (options_.problems) options_.problems->push_back({options_.fileName, line, std::move(message)});
    }

    // Fields that do not read completely as numbers, and a wrong field count.
    void checkFields(const LineFields& fields, int64_t line, int expected, const bool* isReal,
                     int firstNumber = 0) const {
        // The field count stops at MaxFields, so a line that overflows it is reported as "more
        // than" rather than with its true count.
        if (fields.count() != expected || fields.moreThanMax()) {
            add(line, "expected " + std::to_string(expected) + " fields, found " +
                          (fields.moreThanMax() ? "more than " + std::to_string(LineFields::MaxFields)
                                                : std::to_string(fields.count())));
        }
        // Fields are checked only up to the smaller count, so a short line gets one count message
        // instead of one message per missing field; firstNumber = 1 lets a marker skip its marker
        // character.
        for (int k = firstNumber; k < std::min(fields.count(), expected); ++k) {
            const std::string_view text = fields[k];
            // A partial scan is reported as an error: "12x" scans two of its three characters.
            const size_t used = isReal && isReal[k] ? ScanReal(text).used : ScanInteger(text).used;
            if (used != text.size()) {
                add(line, "field " + std::to_string(k + 1) + " \"" + std::string(text) + "\" is not " +
                              (isReal && isReal[k] ? "a number" : "an integer"));
            }
        }
    }

private:
    // This holds a reference, so a Reporter must not outlive the options it was built from; here
    // it lives only inside one ReadBlocks call.
    const ReadOptions& options_;
};

// Handles marker lines and the current tile; calls record(tile, fields, line) for each
// record line that belongs to a tile of the grid.
template <class RecordFn>
ReadCounts ReadBlocks(std::string_view text, TileGrid& grid, ReaderPosition& position, const ReadOptions& options,
                      RecordFn&& record) {
    ReadCounts counts;
    const Reporter report(options);
    ForEachLine(text, [&](std::string_view line, int64_t number) {
        const LineFields fields(line);
        if (IsMarkerLine(fields)) {
            ++counts.markers;
            // The position outlives this call through the caller's reference, which is how the
            // objects read continues from the tile the trees read last set.
            position.tile = {ReadInteger(fields[1]), ReadInteger(fields[2])};
            position.inGrid = grid.contains(position.tile.row, position.tile.col);
            // At most MaxOutsideMarkersKept distinct outside tiles are kept; the linear find drops
            // repeats.
            if (!position.inGrid && counts.outside.size() < MaxOutsideMarkersKept &&
                std::find(counts.outside.begin(), counts.outside.end(), position.tile) == counts.outside.end()) {
                counts.outside.push_back(position.tile);
            }
            if (report.active()) {
                report.checkFields(fields, number, 3, nullptr, 1);
                if (!position.inGrid) {
                    report.add(number, "tile (" + std::to_string(position.tile.row) + ", " +
                                           std::to_string(position.tile.col) + ") is outside the " +
                                           std::to_string(grid.tilesPerSide()) + " x " +
                                           std::to_string(grid.tilesPerSide()) +
                                           " grid: the lines of its block are skipped");
                }
            }
            if (options.onMarker) options.onMarker();
            return;
        }
        // The second test guards a position carried in from an earlier read, which may not fit
        // this grid.
        if (!position.inGrid || !grid.contains(position.tile.row, position.tile.col)) {
            ++counts.skipped;
            return;
        }
        // Lines with defects still count as records: the record lambda keeps them and only flags
        // or reports them.
        record(grid.cell(position.tile), fields, number, report);
        ++counts.records;
    });
    return counts;
}

void AppendMarker(std::string& out, int64_t row, int64_t col) {
    // For row 2 and column 5 this writes the marker, a separator, "2", a separator, "5", and a
    // line end.
    out += TileMarker;
    out += FieldSeparator;
    AppendInteger(out, row);
    out += FieldSeparator;
    AppendInteger(out, col);
    out += LineEnd;
}

bool MaybeFlush(std::string& out, const FlushFn& flush) {
    // With no flush function, all text stays in out, and the caller writes it at the end.
    if (!flush || out.size() < FlushThreshold) return true;
    return flush(out);
}

// Positions of a tile's trees, for writing the tree index of tree parts.
class TreeIndex {
public:
    // The pairs are sorted by pointer so that of() can binary-search; the second member of each
    // pair is the tree's position in the tile's list.
    explicit TreeIndex(const CurrentList<PlacedTree>& trees) {
        int64_t index = 0;
        for (const PlacedTree& tree : trees) entries_.push_back({&tree, index++});
        std::sort(entries_.begin(), entries_.end());
    }
    int64_t of(const PlacedTree* tree) const {
        // A null tree or a tree that is not in the list gives -1, the index that standalone
        // objects carry.
        if (!tree) return -1;
        auto it = std::lower_bound(entries_.begin(), entries_.end(), std::pair<const PlacedTree*, int64_t>{tree, 0});
        return it != entries_.end() && it->first == tree ? it->second : -1;
    }

private:
    std::vector<std::pair<const PlacedTree*, int64_t>> entries_;
};

}  // namespace

ReadCounts ReadTreesText(std::string_view text, TileGrid& grid, ReaderPosition& position, const ReadOptions& options) {
    return ReadBlocks(text, grid, position, options,
                      [](WorldTile& tile, const LineFields& f, int64_t line, const Reporter& report) {
                          // The tree is appended before the field check, so a malformed line still
                          // adds a tree, and any missing fields are read from whatever ReadInteger
                          // yields for them.
                          PlacedTree& tree = tile.trees.append();
                          tree.treeType = ReadInteger(f[0]);
                          tree.lifeMax = ReadInteger(f[1]);
                          tree.life = ReadInteger(f[2]);
                          tree.stage = ReadInteger(f[3]);
                          tree.lifeTimeMax = ReadInteger(f[4]);
                          tree.lifeTime = ReadInteger(f[5]);
                          if (report.active()) report.checkFields(f, line, TreeFieldCount, nullptr);
                      });
}

ReadCounts ReadObjectsText(std::string_view text, TileGrid& grid, ReaderPosition& position,
                           const ReadOptions& options) {
    // Tree positions of the tile being read; rebuilt when the tile changes.
    const WorldTile* cachedTile = nullptr;
    std::vector<PlacedTree*> trees;
    // Fields 2 to 7 (position and rotation) are reals; the rest are integers.
    static constexpr bool RealFields[ObjectFieldCount] = {false, true, true, true, true, true, true,
                                                          false, false, false, false, false};
    return ReadBlocks(text, grid, position, options,
                      [&](WorldTile& tile, const LineFields& f, int64_t line, const Reporter& report) {
                          PlacedObject& o = tile.objects.append();
                          o.meshId = ReadInteger(f[0]);
                          o.x = ReadReal(f[1]);
                          o.y = ReadReal(f[2]);
                          o.z = ReadReal(f[3]);
                          o.pitch = ReadReal(f[4]);
                          o.yaw = ReadReal(f[5]);
                          o.roll = ReadReal(f[6]);
                          o.lifeMax = ReadInteger(f[7]);
                          o.life = ReadInteger(f[8]);
                          o.kind = ReadInteger(f[9]);
                          // The index is not stored; the link is kept as a pointer, and the index
                          // is worked out again from the tree list when the tile is written.
                          const int64_t treeIndex = ReadInteger(f[10]);
                          o.treeMember = ReadInteger(f[11]);

                          if (o.treeMember == TreeMemberPart) {
                              if (cachedTile != &tile) {
                                  cachedTile = &tile;
                                  trees.clear();
                                  for (PlacedTree& t : tile.trees) trees.push_back(&t);
                              }
                              // For a tile with 3 trees, indices 0..2 link and index 3 sets
                              // BadTreeLink.
                              if (treeIndex >= 0 && treeIndex < static_cast<int64_t>(trees.size())) {
                                  o.tree = trees[static_cast<size_t>(treeIndex)];
                              } else {
                                  o.defects |= BadTreeLink;
                              }
                          } else if (o.treeMember != TreeMemberStandalone) {
                              o.defects |= BadTreeLink;
                          }
                          // The flags only mark the object; it stays in the tile's list and is
                          // written back.
                          if (o.meshId < 0 || o.meshId > MaxMeshId) o.defects |= BadMeshId;
                          if (!FitsEngineFloat(o.x) || !FitsEngineFloat(o.y) || !FitsEngineFloat(o.z)) {
                              o.defects |= NonFinitePosition;
                          }

                          // The defect flags above are set whether or not problems are collected;
                          // only the messages depend on it.
                          if (!report.active()) return;
                          report.checkFields(f, line, ObjectFieldCount, RealFields);
                          if (o.defects & BadMeshId) {
                              report.add(line, "mesh id " + std::to_string(o.meshId) + " is outside 0.." +
                                                   std::to_string(MaxMeshId) + ": the object gets no entity");
                          }
                          if (o.defects & NonFinitePosition) {
                              report.add(line, "position is not finite: the object gets no entity");
                          }
                          if (o.treeMember == TreeMemberPart && !o.tree) {
                              report.add(line, "tree index " + std::to_string(treeIndex) + " is not a tree of tile (" +
                                                   std::to_string(position.tile.row) + ", " +
                                                   std::to_string(position.tile.col) + ") with " +
                                                   std::to_string(tile.trees.size()) + " trees: not linked");
                          } else if (o.treeMember != TreeMemberPart && o.treeMember != TreeMemberStandalone) {
                              report.add(line, "tree member " + std::to_string(o.treeMember) +
                                                   " is neither 1 nor -1: not linked");
                          } else if (o.treeMember == TreeMemberStandalone && treeIndex != -1) {
                              report.add(line, "standalone object with tree index " + std::to_string(treeIndex) +
                                                   ": written back as -1");
                          }
                      });
}

namespace {

TreeLine LineOf(const PlacedTree& t) { return {t.treeType, t.lifeMax, t.life, t.stage, t.lifeTimeMax, t.lifeTime}; }

ObjectLine LineOf(const PlacedObject& o, const TreeIndex& trees) {
    // The tree index is worked out at write time from the pointer, so it follows any reordering of
    // the tile's trees.
    return {o.meshId, o.x, o.y, o.z, o.pitch, o.yaw, o.roll, o.lifeMax, o.life, o.kind, trees.of(o.tree), o.treeMember};
}

void AppendLine(std::string& out, const TreeLine& t) {
    // Five fields are each followed by a separator, and the sixth by the line end.
    for (int64_t v : {t.treeType, t.lifeMax, t.life, t.stage, t.lifeTimeMax}) {
        AppendInteger(out, v);
        out += FieldSeparator;
    }
    AppendInteger(out, t.lifeTime);
    out += LineEnd;
}

void AppendLine(std::string& out, const ObjectLine& o) {
    AppendInteger(out, o.meshId);
    // The mesh id comes first, and every later field is preceded by its separator.
    for (double v : {o.x, o.y, o.z, o.pitch, o.yaw, o.roll}) {
        out += FieldSeparator;
        AppendReal(out, v);
    }
    for (int64_t v : {o.lifeMax, o.life, o.kind}) {
        out += FieldSeparator;
        AppendInteger(out, v);
    }
    // The last two fields are of the real form; for integers that is the integer itself, and
    // writing it as one keeps values beyond 2^53 exact.
    out += FieldSeparator;
    AppendInteger(out, o.treeIndex);
    out += FieldSeparator;
    AppendInteger(out, o.treeMember);
    out += LineEnd;
}

}  // namespace

bool WriteTreesText(const TileGrid& grid, std::string& out, const FlushFn& flush) {
    const int64_t n = grid.tilesPerSide();
    for (int64_t row = 0; row < n; ++row) {
        for (int64_t col = 0; col < n; ++col) {
            const WorldTile& tile = grid.cell(row, col);
            // A tile with no trees gets no marker, so reading it back leaves its list empty.
            if (tile.trees.empty()) continue;
            AppendMarker(out, row, col);
            for (const PlacedTree& t : tile.trees) {
                AppendLine(out, LineOf(t));
                // A failed flush stops the writer at once and returns false, leaving the rest of
                // the grid unwritten.
                if (!MaybeFlush(out, flush)) return false;
            }
        }
    }
    return true;
}

bool WriteObjectsText(const TileGrid& grid, std::string& out, const FlushFn& flush) {
    const int64_t n = grid.tilesPerSide();
    for (int64_t row = 0; row < n; ++row) {
        for (int64_t col = 0; col < n; ++col) {
            const WorldTile& tile = grid.cell(row, col);
            if (tile.objects.empty()) continue;
            AppendMarker(out, row, col);
            // The index is built once per tile, and only for tiles that have objects.
            const TreeIndex treeIndex(tile.trees);
            for (const PlacedObject& o : tile.objects) {
                AppendLine(out, LineOf(o, treeIndex));
                if (!MaybeFlush(out, flush)) return false;
            }
        }
    }
    return true;
}

// The tile's trees and objects are turned into lines now, so tree indices are fixed at copy time;
// a tile with neither adds nothing and returns false.
bool CopyTileLines(const TileGrid& grid, int64_t row, int64_t col, std::vector<TileLines>& out) {
    const WorldTile& tile = grid.cell(row, col);
    if (tile.trees.empty() && tile.objects.empty()) return false;
    TileLines& lines = out.emplace_back();
    lines.tile = {row, col};
    lines.trees.reserve(static_cast<size_t>(tile.trees.size()));
    for (const PlacedTree& t : tile.trees) lines.trees.push_back(LineOf(t));
    lines.objects.reserve(static_cast<size_t>(tile.objects.size()));
    const TreeIndex treeIndex(tile.trees);
    for (const PlacedObject& o : tile.objects) lines.objects.push_back(LineOf(o, treeIndex));
    return true;
}

// Tiles are written in the vector's order with no flushing, so the whole text builds up in out.
void WriteTreesText(const std::vector<TileLines>& tiles, std::string& out) {
    for (const TileLines& tile : tiles) {
        if (tile.trees.empty()) continue;
        AppendMarker(out, tile.tile.row, tile.tile.col);
        for (const TreeLine& t : tile.trees) AppendLine(out, t);
    }
}

void WriteObjectsText(const std::vector<TileLines>& tiles, std::string& out) {
    for (const TileLines& tile : tiles) {
        if (tile.objects.empty()) continue;
        AppendMarker(out, tile.tile.row, tile.tile.col);
        for (const ObjectLine& o : tile.objects) AppendLine(out, o);
    }
}

}  // namespace orv::world
