#pragma once

// The terrain files of a new world. Every tile without a file starts from the same height map,
// and two such files differ only in the tile position they record, so the first one is built
// and saved and every other one gets its bytes with its own position written in.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace orv::world {

class TileStreamer;

class NewWorldTiles {
public:
    // The streamer's world folder must be open.
    explicit NewWorldTiles(TileStreamer& streamer);

    // Writes the tile's file unless it already has one, which is kept as it is. True when
    // this call wrote the file. Throws what building or writing a tile throws.
    bool Write(std::int64_t row, std::int64_t col);

    std::filesystem::path FileOf(std::int64_t row, std::int64_t col) const;

private:
    void Build(std::int64_t row, std::int64_t col);

    TileStreamer& streamer_;
    std::filesystem::path folder_;
    std::string built_;                     // the file of the first tile built from the height map
    std::optional<std::size_t> position_;   // where its position lies in it; none: build every tile
    bool haveBuilt_ = false;
};

// Where the three floats `position` lie in `bytes` (searched in the file's header chunks), or
// none when they are not found exactly once.
std::optional<std::size_t> FindPosition(const std::string& bytes, const float (&position)[3]);

}  // namespace orv::world
