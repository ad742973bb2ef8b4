/*
 * Writes the objects of a TileGrid as text and reads them back with string streams. Each tile with
 * objects gets a header line of the byte 0xA7, its row and its column, then one line per object of
 * twelve fields split by 0x1C and ended by CRLF. An object names its tree by the tree's position
 * in its tile's tree list, or -1 for none. Reading appends each object to the tile of the latest
 * header and resolves that position against trees already in that tile.
 */
#include "IostreamReference.h"

#include <cmath>
#include <iomanip>
#include <map>
#include <sstream>
#include <vector>

namespace orv::bench {

using namespace orv::world;

namespace {

// Ten fixed decimals with trailing zeros and a bare point cut: 1.5 gives 1.5, 2.0 gives 2, and
// -1e-11 rounds to -0.0000000000, ends as -0 and is written as 0.
void PutReal(std::ostream& out, double v) {
    if (std::isnan(v)) {
        out << "NaN";
        return;
    }
    if (std::isinf(v)) {
        out << (v > 0 ? "+Infinity" : "-Infinity");
        return;
    }
    std::ostringstream fixed;
    fixed << std::fixed << std::setprecision(10) << v;
    std::string text = fixed.str();
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    out << text;
}

// An empty or unreadable field gives 0.
int64_t GetInteger(const std::string& field) {
    std::istringstream in(field);
    int64_t v = 0;
    in >> v;
    return v;
}

double GetReal(const std::string& field) {
    std::istringstream in(field);
    double v = 0;
    in >> v;
    return v;
}

}  // namespace

std::string WriteObjectsWithStreams(const TileGrid& grid) {
    std::ostringstream out;
    const char fs = '\x1C';
    for (int64_t row = 0; row < grid.tilesPerSide(); ++row) {
        for (int64_t col = 0; col < grid.tilesPerSide(); ++col) {
            const WorldTile& tile = grid.cell(row, col);
            if (tile.objects.empty()) continue;
            out << '\xA7' << fs << row << fs << col << "\r\n";
            std::map<const PlacedTree*, int64_t> index;
            int64_t i = 0;
            for (const PlacedTree& t : tile.trees) index[&t] = i++;
            for (const PlacedObject& o : tile.objects) {
                out << o.meshId;
                for (double v : {o.x, o.y, o.z, o.pitch, o.yaw, o.roll}) {
                    out << fs;
                    PutReal(out, v);
                }
                out << fs << o.lifeMax << fs << o.life << fs << o.kind << fs << (o.tree ? index[o.tree] : -1) << fs
                    << o.treeMember << "\r\n";
            }
        }
    }
    return out.str();
}

void ReadObjectsWithStreams(const std::string& text, TileGrid& grid) {
    std::istringstream in(text);
    std::string line;
    TileIndex tile;
    std::vector<PlacedTree*> trees;
    const WorldTile* treesOf = nullptr;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        std::vector<std::string> f;
        std::string field;
        while (std::getline(fields, field, '\x1C')) f.push_back(field);
        // Pads short lines with empty fields, which read as 0, so a header line needs only its
        // three fields.
        f.resize(12);
        if (f[0] == "\xA7") {
            tile = {GetInteger(f[1]), GetInteger(f[2])};
            continue;
        }
        WorldTile& cell = grid.cell(tile);
        PlacedObject& o = cell.objects.append();
        o.meshId = GetInteger(f[0]);
        o.x = GetReal(f[1]);
        o.y = GetReal(f[2]);
        o.z = GetReal(f[3]);
        o.pitch = GetReal(f[4]);
        o.yaw = GetReal(f[5]);
        o.roll = GetReal(f[6]);
        o.lifeMax = GetInteger(f[7]);
        o.life = GetInteger(f[8]);
        o.kind = GetInteger(f[9]);
        const int64_t treeIndex = GetInteger(f[10]);
        o.treeMember = GetInteger(f[11]);
        if (o.treeMember == 1) {
            // Tree pointers are gathered once for each run of objects in the same cell; an index
            // outside the cell's trees leaves o.tree as append gave it.
            if (treesOf != &cell) {
                treesOf = &cell;
                trees.clear();
                for (PlacedTree& t : cell.trees) trees.push_back(&t);
            }
            if (treeIndex >= 0 && treeIndex < static_cast<int64_t>(trees.size())) {
                o.tree = trees[static_cast<size_t>(treeIndex)];
            }
        }
    }
}

}  // namespace orv::bench
