// Feeds arbitrary bytes to the world reader as a trees file and an objects file, then checks
// that what the writer makes of the result reads back to the very same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "world/core/WorldStorage.h"

namespace {

std::string Write(const orv::world::TileGrid& grid) {
    std::string text;
    orv::world::WriteTreesText(grid, text);
    text += '\0';
    orv::world::WriteObjectsText(grid, text);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // First byte: the world size; the rest: the trees text, a NUL, the objects text.
    const int64_t tilesPerSide = 1 + data[0] % 6;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t split = rest.find('\0');
    const std::string_view trees = rest.substr(0, split);
    const std::string_view objects = split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);

    orv::world::TileGrid grid;
    if (!grid.Resize(tilesPerSide)) std::abort();
    orv::world::ProblemList problems;
    orv::world::LoadWorldTexts(grid, trees, objects, {}, &problems);
    const std::string once = Write(grid);

    orv::world::TileGrid again;
    again.Resize(tilesPerSide);
    const size_t mid = once.find('\0');
    orv::world::LoadWorldTexts(again, std::string_view(once).substr(0, mid), std::string_view(once).substr(mid + 1));
    if (Write(again) != once) std::abort();
    return 0;
}
