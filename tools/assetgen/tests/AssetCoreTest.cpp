/*
 * Checks the generators directly: PNG round trips and errors, the height map's tiling and slope,
 * that repeating textures show no seam and have roughly the expected colours, and that the built
 * meshes have outward-facing, non-empty triangles with unit normals and modest triangle counts.
 * TempDir gives each file test its own directory. The linden is built from fixed offsets, so this
 * test does not load the rules library.
 */
#include "AssetNames.h"
#include "Image.h"
#include "Linden.h"
#include "Stone.h"
#include "Textures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace orv::assetgen {
namespace {

TEST(AssetPngFile, RoundTripsEachChannelLayout) {
    test::TempDir dir;
    for (int channels : {1, 3, 4}) {
        Image image(5, 3, channels);
        // The cast wraps i * 37 modulo 256, giving varied bytes in every channel.
        for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 37);
        const auto file = dir / ("image" + std::to_string(channels) + ".png");
        WritePng(file, image);
        const Image back = ReadPng(file);
        EXPECT_EQ(back.width, 5);
        EXPECT_EQ(back.height, 3);
        EXPECT_EQ(back.channels, channels);
        EXPECT_EQ(back.pixels, image.pixels) << channels;
    }
}

TEST(AssetPngFile, ReportsFailures) {
    test::TempDir dir;
    // The parent directory does not exist, so libpng cannot create the file.
    EXPECT_THROW(WritePng(dir / "missing" / "a.png", Image(2, 2, 3)), std::runtime_error);
    test::WriteFile(dir / "fake.png", "not a png at all");
    EXPECT_THROW(ReadPng(dir / "fake.png"), std::runtime_error);
    Image broken(2, 2, 3);
    broken.pixels.pop_back();
    // One byte short of width * height * channels fails the size check before libpng is called.
    EXPECT_THROW(WritePng(dir / "broken.png", broken), std::invalid_argument);
}

TEST(AssetHeightMap, IsGentleAndMeetsItsNeighbourTiles) {
    const Image map = MakeHeightMap(HeightMapSize);
    ASSERT_EQ(map.width, 513);
    ASSERT_EQ(map.height, 513);
    ASSERT_EQ(map.channels, 1);
    int lowest = 255, highest = 0, steepest = 0;
    for (int y = 0; y < 513; ++y) {
        // A tile's last row and column are the next tile's first.
        ASSERT_EQ(map.At(0, y)[0], map.At(512, y)[0]) << y;
        // Reuses y as the column index to compare the first and last rows.
        ASSERT_EQ(map.At(y, 0)[0], map.At(y, 512)[0]) << y;
        for (int x = 0; x < 513; ++x) {
            const int h = map.At(x, y)[0];
            lowest = std::min(lowest, h);
            highest = std::max(highest, h);
            if (x > 0) steepest = std::max(steepest, std::abs(h - map.At(x - 1, y)[0]));
            if (y > 0) steepest = std::max(steepest, std::abs(h - map.At(x, y - 1)[0]));
        }
    }
    // At least 40 grey levels between lowest and highest point, but no two neighbouring pixels
    // more than 3 levels apart.
    EXPECT_GE(highest - lowest, 40) << "some relief";
    EXPECT_LE(steepest, 3) << "no cliffs";
}

// Mean colour difference between two columns of an image.
double ColumnDifference(const Image& image, int a, int b) {
    double sum = 0;
    for (int y = 0; y < image.height; ++y)
        for (int c = 0; c < image.channels; ++c) sum += std::abs(image.At(a, y)[c] - image.At(b, y)[c]);
    // Sum of absolute byte differences over all rows and channels, divided by their count.
    return sum / (image.height * image.channels);
}

TEST(AssetTextures, RepeatWithoutSeams) {
    // All at 128 pixels; the cobbles normal map is included so its edge wrapping is checked as
    // well.
    const std::vector<std::pair<const char*, std::function<Image()>>> textures = {
        {"grass", [] { return MakeGrass(128).colour; }},
        {"cobbles", [] { return MakeCobbles(128).colour; }},
        {"cobbles normal", [] { const auto t = MakeCobbles(128); return MakeNormalHeightMap(t.height, 128, 128, 6.0); }},
        {"bark", [] { return MakeBark(128); }},
        {"stone", [] { return MakeStone(128); }},
        {"clouds", [] { return MakeClouds(128); }},
    };
    for (const auto& [name, make] : textures) {
        const Image image = make();
        // Across the wrap the colours change no more than between neighbouring columns inside.
        double inner = 0;
        for (int x = 1; x < image.width; ++x) inner += ColumnDifference(image, x - 1, x);
        // inner is the average step between adjacent columns; the step from the last column back
        // to the first must stay below twice that plus one level. With inner 3.0 the seam must
        // differ by less than 7.
        inner /= image.width - 1;
        EXPECT_LT(ColumnDifference(image, image.width - 1, 0), 2.0 * inner + 1.0) << name;
    }
}

TEST(AssetTextures, LookLikeTheirNames) {
    auto mean = [](const Image& image) {
        std::array<double, 3> m{};
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                for (int c = 0; c < 3; ++c) m[static_cast<std::size_t>(c)] += image.At(x, y)[c];
        for (double& v : m) v /= image.width * image.height;
        return m;
    };
    const auto grass = mean(MakeGrass(128).colour);
    EXPECT_GT(grass[1], grass[0] * 1.2) << "green";
    EXPECT_GT(grass[1], grass[2] * 1.5);
    const auto cobbles = mean(MakeCobbles(128).colour);
    EXPECT_LT(std::abs(cobbles[0] - cobbles[2]), 40) << "greyish";
    const auto clouds = mean(MakeClouds(128));
    EXPECT_GT(clouds[2], clouds[0]) << "a blue sky";

    const Image leaves = MakeLeaves(128);
    ASSERT_EQ(leaves.channels, 4);
    int clear = 0, opaque = 0, green = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const std::uint8_t* p = leaves.At(x, y);
            EXPECT_TRUE(p[3] == 0 || p[3] == 255) << "alpha test needs hard edges";
            if (p[3] == 0) ++clear;
            else {
                ++opaque;
                if (p[1] > p[0] && p[1] > p[2]) ++green;
            }
        }
    }
    // More than a tenth of pixels transparent, more than a third opaque, and every opaque pixel
    // has green as its strongest channel.
    EXPECT_GT(clear, 128 * 128 / 10) << "gaps between the leaves";
    EXPECT_GT(opaque, 128 * 128 / 3);
    EXPECT_EQ(green, opaque);
}

// Each triangle's winding must agree with its vertex normals, or the outside gets culled.
void ExpectOutwardFaces(const MeshData& mesh, const std::string& name) {
    for (const SubMesh& sub : mesh.subMeshes) {
        ASSERT_EQ(sub.indices.size() % 3, 0u);
        int wrong = 0;
        for (std::size_t t = 0; t < sub.indices.size(); t += 3) {
            const Vertex* v[3];
            for (int i = 0; i < 3; ++i) {
                ASSERT_LT(sub.indices[t + i], sub.vertices.size()) << name;
                v[i] = &sub.vertices[sub.indices[t + i]];
            }
            // face follows the winding order; a positive dot product with the summed vertex
            // normals means the winding agrees with them.
            const Vec3 face = (v[1]->position - v[0]->position).Cross(v[2]->position - v[0]->position);
            // A zero-area triangle has no direction, so the winding check would be meaningless for
            // it.
            ASSERT_GT(face.Length(), 0.0) << name << " has an empty triangle";
            // Leaf cards are seen from both sides and lit as part of the crown.
            if (sub.material != material::LindenLeaves &&
                face.Dot(v[0]->normal + v[1]->normal + v[2]->normal) <= 0)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0) << name << " / " << sub.material;
        // Normals must be unit length to within 1e-9, also in the leaf submesh that the winding
        // check skips.
        for (const Vertex& v : sub.vertices) EXPECT_NEAR(v.normal.Length(), 1.0, 1e-9) << name;
    }
}

// The rules library's part offsets of the linden.
const LindenOffsets Offsets = {{{0.000159, -0.01388, -0.000012},
                                {-0.10681, 3.63666, 0.0686},
                                {0, 0, 0},
                                {0.55352, 4.02562, 0.08274},
                                {-1.0404, 4.54782, 0.52051},
                                {0.03995, 4.7153, -1.10024},
                                {-0.50988, 5.43787, 0.74945},
                                {0.65168, 6.28459, 0.43568},
                                {-0.36331, 6.69309, -0.8261}}};

TEST(AssetMeshes, FaceOutwardAndStayModest) {
    for (const LindenPart& part : BuildLinden(Offsets)) {
        ExpectOutwardFaces(part.mesh, part.meshFile);
        // Each linden part must stay under 2000 triangles, the stone under 1000.
        EXPECT_LT(part.mesh.TriangleCount(), 2000u) << part.meshFile;
    }
    const MeshData stone = BuildPlayerStone();
    ExpectOutwardFaces(stone, mesh::PlayerStone);
    EXPECT_LT(stone.TriangleCount(), 1000u);
}

}  // namespace
}  // namespace orv::assetgen
