/*
 * Writes the full set of generated assets into a data folder: terrain and object textures as PNG,
 * material scripts as text, and the linden's parts and the player stone as engine mesh files.
 * GenerateAssets reads the linden offsets first, so an unreadable rules library stops the run
 * before any file is written. It then creates every resource folder before any writer runs,
 * because the helpers write straight into those folders.
 */
#include "Generator.h"

#include "AssetNames.h"
#include "Linden.h"
#include "MaterialScripts.h"
#include "MeshFileWriter.h"
#include "RulesOffsets.h"
#include "Stone.h"
#include "Textures.h"

#include <fstream>
#include <stdexcept>

namespace orv::assetgen {
namespace {

// Terrain textures and the clouds use 512 pixels a side; object textures use 256, and the wood end
// half that, 128.
constexpr int TerrainTextureSize = 512;
constexpr int ObjectTextureSize = 256;

// close() flushes before the stream state is tested, so a failed flush also throws.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WriteTerrainTextures(const std::filesystem::path& dir) {
    const SurfaceTexture grass = MakeGrass(TerrainTextureSize);
    WritePng(dir / texture::Grass, grass.colour);
    // Each normal map is derived from its texture's own height field; the last argument differs,
    // 3.0 for grass and 6.0 for cobbles.
    WritePng(dir / texture::GrassNormal, MakeNormalHeightMap(grass.height, TerrainTextureSize, TerrainTextureSize, 3.0));
    const SurfaceTexture cobbles = MakeCobbles(TerrainTextureSize);
    WritePng(dir / texture::Cobbles, cobbles.colour);
    WritePng(dir / texture::CobblesNormal,
             MakeNormalHeightMap(cobbles.height, TerrainTextureSize, TerrainTextureSize, 6.0));
    WritePng(dir / texture::Placeholder, MakePlaceholder());
    WritePng(dir / texture::PlaceholderNormal, MakePlaceholderNormal());
    WritePng(dir / texture::HeightMap, MakeHeightMap(HeightMapSize));
}

void WriteObjectTextures(const std::filesystem::path& dir) {
    WritePng(dir / texture::Bark, MakeBark(ObjectTextureSize));
    WritePng(dir / texture::Leaves, MakeLeaves(ObjectTextureSize));
    WritePng(dir / texture::WoodEnd, MakeWoodEnd(ObjectTextureSize / 2));
    WritePng(dir / texture::Stone, MakeStone(ObjectTextureSize));
    WritePng(dir / texture::Clouds, MakeClouds(TerrainTextureSize));
}

}  // namespace

void GenerateAssets(const std::filesystem::path& dataDir, const std::filesystem::path& rulesLibrary) {
    const LindenOffsets offsets = ReadLindenOffsets(rulesLibrary);
    for (const char* f : folder::Resources) {
        std::error_code error;
        std::filesystem::create_directories(dataDir / f, error);
        // The is_directory test also fails the run when the path exists but is not a folder.
        if (error || !std::filesystem::is_directory(dataDir / f))
            throw std::runtime_error("cannot create folder " + (dataDir / f).string() + ": " + error.message());
    }
    WriteTerrainTextures(dataDir / folder::TerrainTextures);
    WriteObjectTextures(dataDir / folder::Textures);
    for (const MaterialScript& script : BuildMaterialScripts())
        WriteText(dataDir / folder::Materials / script.fileName, script.text);

    // One writer serves every mesh, so its engine is set up only once.
    MeshFileWriter meshes;
    for (const LindenPart& part : BuildLinden(offsets)) meshes.Write(part.mesh, dataDir / folder::Linden / part.meshFile);
    meshes.Write(BuildPlayerStone(), dataDir / folder::Other / mesh::PlayerStone);
}

}  // namespace orv::assetgen
