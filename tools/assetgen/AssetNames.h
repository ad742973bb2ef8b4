#pragma once

// Where every generated asset lives below the runtime tree's Data/ folder, and the names the
// editor and the game look them up by.
#include "world/core/ObjectKind.h"

namespace orv::assetgen {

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

// The nine folders the editor registers as resource locations, in its order.
inline constexpr const char* All[] = {Textures, TerrainTextures, Materials, Figures, Buildings,
                                      Plants,   Linden,          Other,     Programs};
}  // namespace folder

namespace material {
inline constexpr const char* WoodEnd = "Holzende_0";
inline constexpr const char* LindenLeaves = "Linde_0/Blaetter";
inline constexpr const char* LindenBark = "Linde_0/Rinde";
inline constexpr const char* PlayerStone = "Spielerstein";
inline constexpr const char* Sky = "Himmel/Wolken";
}  // namespace material

namespace texture {
inline constexpr const char* Grass = "Gras_0.png";
inline constexpr const char* GrassNormal = "Gras_0_Normal.png";
inline constexpr const char* Cobbles = "Steinstrasse_0_1.png";
inline constexpr const char* CobblesNormal = "Steinstrasse_0_1_Normal.png";
// Terrain layer 2 carries no texture of its own, but a layer must name some.
inline constexpr const char* Placeholder = "Platzhalter_0.png";
inline constexpr const char* PlaceholderNormal = "Platzhalter_0_Normal.png";
inline constexpr const char* HeightMap = "heightmap.png";
inline constexpr const char* Bark = "Linde_0_Rinde.png";
inline constexpr const char* Leaves = "Linde_0_Blaetter.png";
inline constexpr const char* WoodEnd = "Holzende_0.png";
inline constexpr const char* Stone = "Spielerstein.png";
inline constexpr const char* Clouds = "clouds.png";
}  // namespace texture

namespace mesh {
// The file names are the editor's: the generator writes what the editor loads.
inline constexpr const char* PlayerStone = world::MeshFileOf(0);
inline constexpr const char* Root = world::MeshFileOf(17001);
inline constexpr const char* Trunk = world::MeshFileOf(18001);
inline constexpr const char* Leaves = world::MeshFileOf(19001);
inline constexpr const char* Branches[] = {world::MeshFileOf(20001), world::MeshFileOf(21001),
                                           world::MeshFileOf(22001), world::MeshFileOf(23001),
                                           world::MeshFileOf(24001), world::MeshFileOf(25001)};
}  // namespace mesh

inline constexpr int HeightMapSize = 513;

}  // namespace orv::assetgen
