#pragma once

// Fixed facts of the start-up: folders, files and the texts that must work without the
// language table.

#include <array>
#include <cstdint>
#include <string_view>

#include "world/core/ObjectKind.h"

namespace orv::app {

inline constexpr std::string_view kEngineFailed = "Die OGRE-Engine konnte nicht initialisiert werden!";
inline constexpr std::string_view kOverlayFailed = "DirectX konnte nicht initialisiert werden!";
inline constexpr std::string_view kKeyboardFailed = "Es wurde keine Tastatur gefunden!";

struct ResourceFolder {
    std::string_view folder;
    std::string_view message;
};

// Terrain layer textures and the height map the tiles are built from.
inline constexpr std::string_view kTerrainTextureFolder = "../Data/Texturen/Terrain";

// Registered in this order, relative to the working directory Bin/.
inline constexpr std::array<ResourceFolder, 9> kResourceFolders = {{
    {"../Data/Texturen", "Texturordner wurde nicht gefunden!"},
    {kTerrainTextureFolder, "Terraintexturordner wurde nicht gefunden!"},
    {"../Data/Materialien", "Materialordner wurde nicht gefunden!"},
    {"../Data/Objekte/Figuren", "Planzenordner wurde nicht gefunden!"},
    {"../Data/Objekte/Gebaeude", "Geb\xE4udeordner wurde nicht gefunden!"},
    {"../Data/Objekte/Pflanzen", "Planzenordner wurde nicht gefunden!"},
    {"../Data/Objekte/Pflanzen/Baeume/Linde_0/3", "Pflanzenordner wurde nicht gefunden!"},
    {"../Data/Objekte/Sonstiges", "Sonstigesordner wurde nicht gefunden!"},
    {"../Data/Programme", "Programmordner wurde nicht gefunden!"},
}};


// Suffixes of the overlay failures (entries 106 and 107).
inline constexpr std::string_view kFrameRateSpriteSuffix = "\nFPS - (2317)";
inline constexpr std::string_view kFontSuffix = "\nArial - (2319)";
inline constexpr std::string_view kToggleDialogSuffix = "\n(2110)";

// Graphics choice values: k = 1 … 10 times the step.
inline constexpr int kChoiceCount = 10;
inline constexpr std::int64_t kShadowSizeStep = 1024;
inline constexpr std::int64_t kViewDistanceStep = 256;
std::array<std::int64_t, kChoiceCount> MakeShadowSizeChoices();
std::array<std::int64_t, kChoiceCount> MakeViewDistanceChoices();
std::int64_t ViewDistanceOf(std::int64_t sichtdistanz);

// How each mesh is prepared at load: tangents for normal mapping, edge lists for shadow volumes.
struct MeshPreparation {
    std::int64_t slot;
    bool tangents;
    bool shadowVolume;
};
inline constexpr std::array<MeshPreparation, 10> kMeshPreparation = {{
    {0, false, false},
    {17001, true, false},
    {18001, true, true},
    {19001, true, true},
    {20001, true, true},
    {21001, true, true},
    {22001, true, false},
    {23001, true, false},
    {24001, true, false},
    {25001, true, false},
}};

// The meshes loaded at start into their MeshTable slots, in load order; the files are the
// world model's.
struct StartupMesh {
    std::int64_t slot;
    std::string_view file;
    bool tangents;
    bool shadowVolume;
};
inline constexpr std::array<StartupMesh, 10> kStartupMeshes = [] {
    std::array<StartupMesh, 10> meshes{};
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        const MeshPreparation& p = kMeshPreparation[i];
        meshes[i] = {p.slot, world::MeshFileOf(p.slot), p.tangents, p.shadowVolume};
    }
    return meshes;
}();

}  // namespace orv::app
