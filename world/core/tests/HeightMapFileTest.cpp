// Height map files and the streaming of a map through a world's tiles, without the engine:
// the tiles' heights are collected as the import hands them out.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"
#include "world/core/HeightMapFile.h"
#include "world/core/HeightMapTransfer.h"
#include "world/core/WorldConstants.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using world::HeightRange;
using world::TransferResult;

// A PNG of any kind, written with libpng directly.
void WritePng(const fs::path& file, uint32_t width, uint32_t height, int depth, int colour) {
    // Writes a PNG with any header the libpng call accepts, every sample byte set to 0x80, so only
    // the header (size, depth, colour type) decides how the reader treats it; the ASSERT_NE
    // returns from this void helper when the file cannot be created.
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, width, height, depth, colour, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int channels = colour == PNG_COLOR_TYPE_RGB ? 3 : 1;
    // Bytes a row: width × channels × bytes a sample, e.g. 9 × 3 × 2 = 54 for the 16-bit RGB file
    // and 9 × 1 × 1 = 9 for the 8-bit grey one.
    std::vector<unsigned char> row(static_cast<size_t>(width) * channels * (depth / 8), 0x80);
    for (uint32_t y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

// Row-major, y outer, so the value of (x, y) sits at y * side + x, the layout WriteMap hands out
// row by row and the tests index as values[z * side + x].
std::vector<uint16_t> Values(int64_t side, uint16_t (*value)(int64_t x, int64_t y)) {
    std::vector<uint16_t> values;
    for (int64_t y = 0; y < side; ++y)
        for (int64_t x = 0; x < side; ++x) values.push_back(value(x, y));
    return values;
}

// The format comes from the file name; the first failing step returns false and its message is
// dropped. Without Commit nothing replaces the target, as AFailedWriteLeavesTheOldFile shows.
bool WriteMap(const fs::path& file, int64_t side, const std::vector<uint16_t>& values) {
    world::HeightMapFormat format;
    world::HeightMapWriter writer;
    std::string error;
    if (!world::HeightMapFormatOf(file, format, &error) || !writer.Open(file, format, side, &error)) return false;
    for (int64_t y = 0; y < side; ++y)
        if (!writer.WriteRow(values.data() + y * side, &error)) return false;
    return writer.Commit(&error);
}

// Failures are reported through EXPECT rather than returned; `side` is taken from the reader so
// the caller can check it against what was written.
std::vector<uint16_t> ReadMap(const fs::path& file, int64_t& side) {
    world::HeightMapReader reader;
    std::string error;
    EXPECT_TRUE(reader.Open(file, &error)) << error;
    side = reader.side();
    std::vector<uint16_t> values(static_cast<size_t>(side * side));
    for (int64_t y = 0; y < side; ++y) EXPECT_TRUE(reader.ReadRow(values.data() + y * side, &error)) << error;
    return values;
}

// x and y are weighted differently, so swapped axes or flipped rows show: (1, 0) gives 982 and (0,
// 1) gives 36. The % 65536 keeps every value in 16 bits.
uint16_t Asymmetric(int64_t x, int64_t y) { return static_cast<uint16_t>((x * 977 + y * y * 31 + 5) % 65536); }

TEST(HeightMapFile, BothFormatsKeepEveryValueInPlace) {
    TempDir dir;
    const std::vector<uint16_t> values = Values(37, Asymmetric);
    // The upper-case name is accepted too, so the format check does not depend on the case of the
    // ending.
    for (const char* name : {"map.png", "map.r16", "MAP.RAW"}) {
        ASSERT_TRUE(WriteMap(dir / name, 37, values)) << name;
        int64_t side = 0;
        EXPECT_EQ(ReadMap(dir / name, side), values) << name;
        EXPECT_EQ(side, 37);
    }
    // Raw is little-endian, row after row from the top, nothing else.
    const std::string raw = ReadFile(dir / "map.r16");
    // 37 × 37 values of two bytes each, 2738 bytes, with no header.
    ASSERT_EQ(raw.size(), 37u * 37u * 2u);
    // Low byte first, then the high byte shifted up by 8: little-endian.
    const auto at = [&](size_t i) { return static_cast<uint16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                                                  static_cast<unsigned char>(raw[2 * i + 1]) << 8); };
    EXPECT_EQ(at(1), Asymmetric(1, 0));
    // Index 37 × 2 + 3 = 77 is x 3 of the third row, so rows are stored from the top, one after
    // another.
    EXPECT_EQ(at(37 * 2 + 3), Asymmetric(3, 2));
}

TEST(HeightMapFile, BadMapsAreRefusedWithTheirReason) {
    TempDir dir;
    const std::vector<uint16_t> values = Values(9, Asymmetric);
    ASSERT_TRUE(WriteMap(dir / "whole.png", 9, values));
    const std::string png = ReadFile(dir / "whole.png");
    WriteFile(dir / "cut.png", png.substr(0, png.size() / 2));
    WritePng(dir / "eight.png", 9, 9, 8, PNG_COLOR_TYPE_GRAY);
    WritePng(dir / "colour.png", 9, 9, 16, PNG_COLOR_TYPE_RGB);
    WritePng(dir / "wide.png", 9, 8, 16, PNG_COLOR_TYPE_GRAY);
    // 163 bytes is odd; short.raw's 160 bytes are 80 values, one short of the 81 of a 9 × 9
    // square.
    WriteFile(dir / "odd.r16", std::string(9 * 9 * 2 + 1, '\0'));
    WriteFile(dir / "short.raw", std::string(9 * 9 * 2 - 2, '\0'));
    WriteFile(dir / "notpng.png", "just text");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"eight.png", "8 bits a point; a height map needs 16"},
        {"colour.png", "colour"},
        {"wide.png", "9 × 8 points; a height map must be square"},
        {"odd.r16", "163 bytes are not a square of 16-bit values"},
        {"short.raw", "160 bytes are not a square of 16-bit values"},
        {"notpng.png", "not a PNG file"},
        {"missing.png", "cannot be opened: No such file or directory"},
        {"map.tif", "the name must end in .png, .r16 or .raw"},
    };
    for (const auto& [name, reason] : cases) {
        world::HeightMapReader reader;
        std::string error;
        EXPECT_FALSE(reader.Open(dir / name, &error)) << name;
        EXPECT_NE(error.find(reason), std::string::npos) << name << ": " << error;
        // Every refusal names its file, not only the reason.
        EXPECT_NE(error.find(name), std::string::npos) << "names the file: " << error;
    }
    // A cut-off PNG opens (its header is whole) and fails on the rows it lacks.
    world::HeightMapReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(dir / "cut.png", &error)) << error;
    std::vector<uint16_t> row(9);
    bool failed = false;
    // Stops at the first failing row; the rows before it may still come from the half that is
    // left.
    for (int y = 0; y < 9 && !failed; ++y) failed = !reader.ReadRow(row.data(), &error);
    EXPECT_TRUE(failed);
    EXPECT_NE(error.find("cut off or damaged"), std::string::npos) << error;
}

TEST(HeightMapFile, AFailedWriteLeavesTheOldFile) {
    TempDir dir;
    WriteFile(dir / "map.r16", "old");
    {
        world::HeightMapWriter writer;
        std::string error;
        // The format is given directly here, and only one of the 5 rows is written before the
        // writer is dropped.
        ASSERT_TRUE(writer.Open(dir / "map.r16", world::HeightMapFormat::Raw, 5, &error)) << error;
        const std::vector<uint16_t> row(5, 7);
        ASSERT_TRUE(writer.WriteRow(row.data(), &error));
    }  // dropped before Commit
    EXPECT_EQ(ReadFile(dir / "map.r16"), "old");
    // Only the old map.r16 remains, so the dropped writer leaves no temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << "no leftovers";
}

// The heights the import hands to each tile, by tile.
using Tiles = std::map<std::pair<int64_t, int64_t>, world::TileHeightValues>;

// The sink keeps a copy of each tile's heights keyed by (row, col) and returns true to go on; its
// error argument is never set.
TransferResult Import(int64_t tilesPerSide, const fs::path& file, const HeightRange& range, Tiles& tiles,
                      std::string* error, const world::TransferProgress& progress = {}) {
    const world::TileHeightSink sink = [&tiles](int64_t row, int64_t col, const world::TileHeightValues& heights,
                                                std::string*) {
        tiles[{row, col}] = heights;
        return true;
    };
    return world::ImportHeightMap(tilesPerSide, file, range, sink, progress, error);
}

// Point (x, z) of the world, from the tile that holds it at (lx, lz).
float At(const Tiles& tiles, int64_t row, int64_t col, int64_t lx, int64_t lz) {
    // A tile is 513 × 513 floats with z running backwards through its rows: (lx 0, lz 512) is
    // index 0, (lx 0, lz 0) is 512 × 513 = 262656.
    return tiles.at({row, col})[static_cast<size_t>((512 - lz) * 513 + lx)];
}

TEST(HeightMapTransfer, AMapOfTheWorldsSizeLandsPointForPointAndRoundTrips) {
    TempDir dir;
    // Two tiles of 512 spans each share their border point: 2 × 512 + 1 = 1025.
    const int64_t side = world::HeightMapSide(2);
    ASSERT_EQ(side, 1025);
    const std::vector<uint16_t> values = Values(side, Asymmetric);
    ASSERT_TRUE(WriteMap(dir / "in.png", side, values));
    const HeightRange range{-100, 555.35};
    // Height of one 16-bit unit: (555.35 + 100) / 65535 = 0.01.
    const double step = (range.high - range.low) / 65535;
    Tiles tiles;
    std::string error;
    ASSERT_EQ(Import(2, dir / "in.png", range, tiles, &error), TransferResult::Done) << error;
    ASSERT_EQ(tiles.size(), 4u);
    // Columns along +X, rows along +Z, each within one step of its value.
    for (const auto& [x, z] : std::vector<std::pair<int64_t, int64_t>>{{0, 0}, {1, 0}, {0, 1}, {700, 3}, {3, 700}, {1024, 1024}}) {
        // Rows follow x and cols follow z; the min puts x = 1024 in the last tile, at lx 512,
        // instead of a third one.
        const int64_t row = std::min<int64_t>(x / 512, 1), col = std::min<int64_t>(z / 512, 1);
        const double expected = range.low + values[static_cast<size_t>(z * side + x)] * step;
        EXPECT_NEAR(At(tiles, row, col, x - 512 * row, z - 512 * col), expected, step) << x << " " << z;
    }
    // Shared edges: the same value on both sides of every border.
    for (int64_t i = 0; i <= 512; ++i) {
        EXPECT_EQ(At(tiles, 0, 0, 512, i), At(tiles, 1, 0, 0, i));
        EXPECT_EQ(At(tiles, 0, 1, i, 0), At(tiles, 0, 0, i, 512));
        EXPECT_EQ(At(tiles, 1, 1, 0, i), At(tiles, 0, 1, 512, i));
    }

    // Out again through the tiles: the same map, to the byte.
    const world::TileHeightSource source = [&tiles](int64_t row, int64_t col, world::TileHeightValues& heights,
                                                    std::string*) {
        heights = tiles.at({row, col});
        return true;
    };
    // Equal output to the byte means export quantises the imported heights back to exactly the
    // values they came from.
    ASSERT_EQ(world::ExportHeightMap(2, source, range, dir / "out.png", {}, &error), TransferResult::Done) << error;
    ASSERT_EQ(world::ExportHeightMap(2, source, range, dir / "out.r16", {}, &error), TransferResult::Done) << error;
    int64_t outSide = 0;
    EXPECT_EQ(ReadMap(dir / "out.png", outSide), values);
    EXPECT_EQ(ReadMap(dir / "out.r16", outSide), values);

    HeightRange found;
    // The range found is the real lowest and highest height, each within one step of the imported
    // value.
    ASSERT_EQ(world::FindWorldHeightRange(2, source, found, {}, &error), TransferResult::Done);
    EXPECT_NEAR(found.low, range.low + *std::min_element(values.begin(), values.end()) * step, step);
    EXPECT_NEAR(found.high, range.low + *std::max_element(values.begin(), values.end()) * step, step);
}

TEST(HeightMapTransfer, AnotherSizeIsResampledBilinearly) {
    TempDir dir;
    // 3 x 3 points onto 513 x 513: a plane stays a plane, the middle lands on the middle.
    const std::vector<uint16_t> plane = {0, 100, 200, 1000, 1100, 1200, 2000, 2100, 2200};
    ASSERT_TRUE(WriteMap(dir / "small.r16", 3, plane));
    Tiles tiles;
    std::string error;
    // With range 0..65535 a unit is exactly 1, so heights equal the resampled values.
    ASSERT_EQ(Import(1, dir / "small.r16", {0, 65535}, tiles, &error), TransferResult::Done) << error;
    for (const auto& [x, z] : std::vector<std::pair<int64_t, int64_t>>{{0, 0}, {256, 256}, {512, 512}, {128, 384}, {511, 1}})
        EXPECT_NEAR(At(tiles, 0, 0, x, z), x / 256.0 * 100 + z / 256.0 * 1000, 1e-3) << x << " " << z;
}

TEST(HeightMapTransfer, BadRangesAndStopsChangeNothing) {
    TempDir dir;
    ASSERT_TRUE(WriteMap(dir / "in.r16", 1025, Values(1025, Asymmetric)));
    Tiles tiles;
    std::string error;
    // Equal bounds fail, and so do inverted ones; `tiles` stays empty, so the range is refused
    // before any tile reaches the sink.
    EXPECT_EQ(Import(2, dir / "in.r16", {5, 5}, tiles, &error), TransferResult::Failed);
    EXPECT_NE(error.find("lowest height must lie below the highest"), std::string::npos) << error;
    EXPECT_EQ(Import(2, dir / "in.r16", {6, 5}, tiles, &error), TransferResult::Failed);
    EXPECT_TRUE(tiles.empty());

    // Stopped after the first tile: no tile after it.
    const auto stop = [](int64_t done, int64_t) { return done < 1; };
    EXPECT_EQ(Import(2, dir / "in.r16", {0, 1}, tiles, &error, stop), TransferResult::Cancelled);
    EXPECT_EQ(tiles.size(), 1u);

    const world::TileHeightSource source = [](int64_t, int64_t, world::TileHeightValues& heights, std::string*) {
        // Every tile gives the constant height 1.0 over all 513 × 513 points.
        heights.assign(513 * 513, 1.0f);
        return true;
    };
    WriteFile(dir / "out.png", "old");
    EXPECT_EQ(world::ExportHeightMap(2, source, {0, 1}, dir / "out.png", stop, &error), TransferResult::Cancelled);
    // A cancelled export leaves the existing file as it was.
    EXPECT_EQ(ReadFile(dir / "out.png"), "old");
}

}  // namespace
}  // namespace orv::test
