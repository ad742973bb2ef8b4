#pragma once

// Fixed facts of the start-up: folders, files and the texts that must work without the
// language table.

#include <array>
#include <cstdint>
#include <string_view>

namespace orv::app {

inline constexpr std::string_view kEngineFailed = "Die OGRE-Engine konnte nicht initialisiert werden!";
inline constexpr std::string_view kOverlayFailed = "DirectX konnte nicht initialisiert werden!";
inline constexpr std::string_view kKeyboardFailed = "Es wurde keine Tastatur gefunden!";

struct ResourceFolder {
    std::string_view folder;
    std::string_view message;
};

// Registered in this order, relative to the working directory Bin/.
inline constexpr std::array<ResourceFolder, 9> kResourceFolders = {{
    {"../Data/Texturen", "Texturordner wurde nicht gefunden!"},
    {"../Data/Texturen/Terrain", "Terraintexturordner wurde nicht gefunden!"},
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

// The meshes loaded at start into their MeshTable slots, in load order.
struct StartupMesh {
    std::int64_t slot;
    std::string_view file;
    bool tangents;
    bool shadowVolume;
};
inline constexpr std::array<StartupMesh, 10> kStartupMeshes = {{
    {0, "Spielerstein.mesh", false, false},
    {17001, "Linde_0_3_Wurzel.mesh", true, false},
    {18001, "Linde_0_3_Stamm.mesh", true, true},
    {19001, "Linde_0_3_Blaetter.mesh", true, true},
    {20001, "Linde_0_3_Ast_0.mesh", true, true},
    {21001, "Linde_0_3_Ast_1.mesh", true, true},
    {22001, "Linde_0_3_Ast_2.mesh", true, false},
    {23001, "Linde_0_3_Ast_3.mesh", true, false},
    {24001, "Linde_0_3_Ast_4.mesh", true, false},
    {25001, "Linde_0_3_Ast_5.mesh", true, false},
}};

}  // namespace orv::app
