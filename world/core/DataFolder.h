#pragma once

// The runtime tree's Data/ folder: where it lies from the program's working directory, the
// folders below it, and the asset files the editor asks for by name.

#include <string>
#include <string_view>

namespace orv::world::data {

// The program runs in Bin/, beside Data/.
inline constexpr const char* kFromBin = "../Data/";
inline std::string FromBin(std::string_view below) { return kFromBin + std::string(below); }

namespace folder {
inline constexpr const char* Textures = "Texturen";
inline constexpr const char* TerrainTextures = "Texturen/Terrain";
inline constexpr const char* Materials = "Materialien";
inline constexpr const char* Figures = "Objekte/Figuren";
inline constexpr const char* Buildings = "Objekte/Gebaeude";
inline constexpr const char* Plants = "Objekte/Pflanzen";
inline constexpr const char* Linden = "Objekte/Pflanzen/Baeume/Linde_0/3";
inline constexpr const char* Other = "Objekte/Sonstiges";
inline constexpr const char* Programs = "Programme";
inline constexpr const char* Settings = "Informationen";
inline constexpr const char* Languages = "Sprachen/Welteneditor";

// The nine folders registered as resource locations at start, in their order.
inline constexpr const char* Resources[] = {Textures, TerrainTextures, Materials, Figures, Buildings,
                                            Plants,   Linden,          Other,     Programs};
}  // namespace folder

// Textures of the terrain and the sky, in the terrain texture folder.
namespace texture {
inline constexpr const char* Grass = "Gras_0.png";
inline constexpr const char* GrassNormal = "Gras_0_Normal.png";
inline constexpr const char* Cobbles = "Steinstrasse_0_1.png";
inline constexpr const char* CobblesNormal = "Steinstrasse_0_1_Normal.png";
// Terrain layer 2 carries no texture of its own, but a layer must name some: files that the
// game reads name these.
inline constexpr const char* Placeholder = "Platzhalter_0.png";
inline constexpr const char* PlaceholderNormal = "Platzhalter_0_Normal.png";
inline constexpr const char* HeightMap = "heightmap.png";
inline constexpr const char* Clouds = "clouds.png";
}  // namespace texture

}  // namespace orv::world::data
