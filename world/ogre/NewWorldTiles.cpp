/*
 * Writes the terrain files of a new world's tiles into the world folder and skips any tile whose
 * file already exists. The first tile written goes through Build. Build makes the tile's terrain
 * through the streamer, saves its bytes, and keeps them together with the offset of the tile's
 * centre that FindPosition finds. Each later tile copies those bytes, overwrites the three floats
 * at that offset with its own centre, and writes the result atomically. When no offset was found,
 * every tile is built.
 */
#include "world/ogre/NewWorldTiles.h"

#include "world/core/FileIo.h"
#include "world/core/TerrainFileName.h"
#include "world/ogre/TileStreamer.h"
#include "world/ogre/TileTerrain.h"

#include <Terrain/OgreTerrainGroup.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace orv::world {
namespace {

// The position is written among the first chunks, ahead of heights and maps.
constexpr std::size_t kHeaderSearch = 512;

void CentreOf(std::int64_t row, std::int64_t col, float (&out)[3]) {
    const Ogre::Vector3 centre = TileCentre(row, col);
    out[0] = centre.x;
    out[1] = centre.y;
    out[2] = centre.z;
}

}  // namespace

std::optional<std::size_t> FindPosition(const std::string& bytes, const float (&position)[3]) {
    char pattern[sizeof position];
    std::memcpy(pattern, position, sizeof pattern);
    const std::string_view head(bytes.data(), std::min(bytes.size(), kHeaderSearch));
    const std::size_t first = head.find(std::string_view(pattern, sizeof pattern));
    if (first == std::string_view::npos) return std::nullopt;
    // A second match means the patch could land in the wrong place, so none is returned and every
    // tile is built in full.
    if (head.find(std::string_view(pattern, sizeof pattern), first + 1) != std::string_view::npos) return std::nullopt;
    return first;
}

NewWorldTiles::NewWorldTiles(TileStreamer& streamer)
    : streamer_(streamer), folder_(streamer.world().worldFolder) {}

std::filesystem::path NewWorldTiles::FileOf(std::int64_t row, std::int64_t col) const {
    return folder_ / TerrainFileName(row, col);
}

bool NewWorldTiles::Write(std::int64_t row, std::int64_t col) {
    const std::filesystem::path file = FileOf(row, col);
    if (std::filesystem::exists(file)) return false;
    if (!haveBuilt_ || !position_) {
        Build(row, col);
        return true;
    }
    std::string bytes = built_;
    float centre[3];
    CentreOf(row, col, centre);
    std::memcpy(bytes.data() + *position_, centre, sizeof centre);
    std::string error;
    if (!WriteFileAtomically(file, bytes, &error)) throw std::runtime_error(error);
    return true;
}

void NewWorldTiles::Build(std::int64_t row, std::int64_t col) {
    Ogre::TerrainGroup* group = streamer_.CreateTileTerrain(row, col);
    std::string bytes, error;
    const bool made = TileTerrainBytes(group, bytes, &error);
    // The terrain is freed before the result is checked, so a failed byte dump or write does not
    // leave it alive.
    DestroyTileTerrain(group);
    if (!made || !WriteFileAtomically(FileOf(row, col), bytes, &error)) throw std::runtime_error(error);
    if (haveBuilt_) return;
    built_ = std::move(bytes);
    haveBuilt_ = true;
    float centre[3];
    CentreOf(row, col, centre);
    position_ = FindPosition(built_, centre);
}

}  // namespace orv::world
