#pragma once

// Where every generated asset lives below the runtime tree's Data/ folder, and the names the
// editor and the game look them up by.
#include "world/core/DataFolder.h"
#include "world/core/ObjectKind.h"
#include "world/core/WorldConstants.h"

namespace orv::assetgen {

namespace folder = world::data::folder;

namespace material {
inline constexpr const char* WoodEnd = "Holzende_0";
inline constexpr const char* LindenLeaves = "Linde_0/Blaetter";
inline constexpr const char* LindenBark = "Linde_0/Rinde";
inline constexpr const char* PlayerStone = "Spielerstein";
inline constexpr const char* Sky = "Himmel/Wolken";
}  // namespace material

namespace texture {
using world::data::texture::Grass;
using world::data::texture::GrassNormal;
using world::data::texture::Cobbles;
using world::data::texture::CobblesNormal;
using world::data::texture::Placeholder;
using world::data::texture::PlaceholderNormal;
using world::data::texture::HeightMap;
inline constexpr const char* Bark = "Linde_0_Rinde.png";
inline constexpr const char* Leaves = "Linde_0_Blaetter.png";
inline constexpr const char* WoodEnd = "Holzende_0.png";
inline constexpr const char* Stone = "Spielerstein.png";
using world::data::texture::Clouds;
}  // namespace texture

namespace mesh {
// The file names are the editor's: the generator writes what the editor loads.
inline constexpr const char* PlayerStone = world::MeshFileOf(world::PlayerStoneMeshId);
inline constexpr const char* Root = world::MeshFileOf(world::TreePartMeshId(world::Wurzel));
inline constexpr const char* Trunk = world::MeshFileOf(world::TreePartMeshId(world::Stamm));
inline constexpr const char* Leaves = world::MeshFileOf(world::TreePartMeshId(world::Blaetter));
inline constexpr const char* BranchFile(int k) { return world::MeshFileOf(world::TreePartMeshId(world::AstFirst + k)); }
inline constexpr const char* Branches[] = {BranchFile(0), BranchFile(1), BranchFile(2),
                                           BranchFile(3), BranchFile(4), BranchFile(5)};
}  // namespace mesh

inline constexpr int HeightMapSize = world::TerrainPointsPerSide;

}  // namespace orv::assetgen
