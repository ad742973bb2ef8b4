#pragma once

// Fixed facts of the start-up: folders, files and the texts that must work without the
// language table.

#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "world/core/DataFolder.h"
#include "world/core/ObjectKind.h"

namespace orv::app {

inline constexpr std::string_view kEngineFailed = "Die OGRE-Engine konnte nicht initialisiert werden!";
inline constexpr std::string_view kOverlayFailed = "DirectX konnte nicht initialisiert werden!";
inline constexpr std::string_view kKeyboardFailed = "Es wurde keine Tastatur gefunden!";

struct ResourceFolder {
    std::string_view folder;  // below Data/
    std::string_view message;
    // The folder from the working directory Bin/.
    std::string Path() const { return world::data::FromBin(folder); }
};

// Terrain layer textures and the height map the tiles are built from.
inline std::string TerrainTextureFolder() { return world::data::FromBin(world::data::folder::TerrainTextures); }

// Registered in this order.
inline constexpr std::array<ResourceFolder, std::size(world::data::folder::Resources)> kResourceFolders = {{
    {world::data::folder::Textures, "Texturordner wurde nicht gefunden!"},
    {world::data::folder::TerrainTextures, "Terraintexturordner wurde nicht gefunden!"},
    {world::data::folder::Materials, "Materialordner wurde nicht gefunden!"},
    {world::data::folder::Figures, "Planzenordner wurde nicht gefunden!"},
    {world::data::folder::Buildings, "Geb\xE4udeordner wurde nicht gefunden!"},
    {world::data::folder::Plants, "Planzenordner wurde nicht gefunden!"},
    {world::data::folder::Linden, "Pflanzenordner wurde nicht gefunden!"},
    {world::data::folder::Other, "Sonstigesordner wurde nicht gefunden!"},
    {world::data::folder::Programs, "Programmordner wurde nicht gefunden!"},
}};

// Suffixes of the overlay failures (the frame-rate sprite and the font).
inline constexpr std::string_view kFrameRateSpriteSuffix = "\nFPS - (2317)";
inline constexpr std::string_view kFontSuffix = "\nArial - (2319)";
inline constexpr std::string_view kToggleDialogSuffix = "\n(2110)";

// Graphics choice values: k = 1 … 10 times the step.
inline constexpr int kChoiceCount = 10;
inline constexpr std::int64_t kShadowSizeStep = 1024;
std::array<std::int64_t, kChoiceCount> MakeShadowSizeChoices();
std::array<std::int64_t, kChoiceCount> MakeViewDistanceChoices();
std::int64_t ViewDistanceOf(std::int64_t sichtdistanz);

// How each of the world model's known meshes is prepared at load, in its order: tangents for
// normal mapping, edge lists for shadow volumes.
struct MeshPreparation {
    bool tangents;
    bool shadowVolume;
};
inline constexpr std::array<MeshPreparation, std::size(world::KnownMeshes)> kMeshPreparation = {{
    {false, false},  // player stone
    {true, false},   // root
    {true, true},    // trunk
    {true, true},    // leaves
    {true, true},    // branches 0 and 1
    {true, true},
    {true, false},   // branches 2 to 5
    {true, false},
    {true, false},
    {true, false},
}};

// The meshes loaded at start into their MeshTable slots, in load order.
struct StartupMesh {
    std::int64_t slot;
    std::string_view file;
    bool tangents;
    bool shadowVolume;
};
inline constexpr std::array<StartupMesh, std::size(world::KnownMeshes)> kStartupMeshes = [] {
    std::array<StartupMesh, std::size(world::KnownMeshes)> meshes{};
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        const world::KnownMesh& m = world::KnownMeshes[i];
        meshes[i] = {m.meshId, m.file, kMeshPreparation[i].tangents, kMeshPreparation[i].shadowVolume};
    }
    return meshes;
}();

}  // namespace orv::app
