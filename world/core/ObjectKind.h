#pragma once

#include <cstdint>
#include <span>

namespace orv::world {

// What an object record stands for. Kinds 2 to 16 are tree parts; branch kind k + 5 goes into
// branch slot k of its tree.
enum ObjectKind : int64_t {
    Spielerstein = 1,
    Wurzel = 2,
    Stamm = 3,
    Blaetter = 4,
    AstFirst = 5,   // branch 0
    AstLast = 16,   // branch 11
};

inline constexpr int BranchSlotCount = 12;

inline constexpr bool IsTreePartKind(int64_t kind) { return kind >= Wurzel && kind <= AstLast; }
inline constexpr bool IsBranchKind(int64_t kind) { return kind >= AstFirst && kind <= AstLast; }
inline constexpr int BranchSlotOfKind(int64_t kind) { return static_cast<int>(kind - AstFirst); }

// treeMember values of an object record.
inline constexpr int64_t TreeMemberPart = 1;
inline constexpr int64_t TreeMemberStandalone = -1;

// Mesh identifiers: the player stone's, and one per tree part kind, 1000 apart from the root's
// 17001 to the last branch's 25001.
inline constexpr int64_t PlayerStoneMeshId = 0;
inline constexpr int64_t TreePartMeshIdStep = 1000;
inline constexpr int64_t TreePartMeshId(int64_t kind) { return 17001 + TreePartMeshIdStep * (kind - Wurzel); }
// Tree part meshes: root, trunk, leaves and six branches (kinds Wurzel to AstFirst + 5).
inline constexpr int TreePartMeshCount = 9;

// The meshes the editor loads, by identifier, and the kind that goes with each.
struct KnownMesh {
    int64_t meshId;
    int64_t kind;
    const char* file;
};

inline constexpr KnownMesh KnownMeshes[] = {
    {PlayerStoneMeshId, Spielerstein, "Spielerstein.mesh"},
    {TreePartMeshId(Wurzel), Wurzel, "Linde_0_3_Wurzel.mesh"},
    {TreePartMeshId(Stamm), Stamm, "Linde_0_3_Stamm.mesh"},
    {TreePartMeshId(Blaetter), Blaetter, "Linde_0_3_Blaetter.mesh"},
    {TreePartMeshId(AstFirst + 0), AstFirst + 0, "Linde_0_3_Ast_0.mesh"},
    {TreePartMeshId(AstFirst + 1), AstFirst + 1, "Linde_0_3_Ast_1.mesh"},
    {TreePartMeshId(AstFirst + 2), AstFirst + 2, "Linde_0_3_Ast_2.mesh"},
    {TreePartMeshId(AstFirst + 3), AstFirst + 3, "Linde_0_3_Ast_3.mesh"},
    {TreePartMeshId(AstFirst + 4), AstFirst + 4, "Linde_0_3_Ast_4.mesh"},
    {TreePartMeshId(AstFirst + 5), AstFirst + 5, "Linde_0_3_Ast_5.mesh"},
};
// The tree parts among them, root first.
inline constexpr std::span<const KnownMesh> TreePartMeshes{KnownMeshes + 1, TreePartMeshCount};

// The mesh file loaded under an identifier; null for an identifier with no mesh.
inline constexpr const char* MeshFileOf(int64_t meshId) {
    for (const KnownMesh& m : KnownMeshes)
        if (m.meshId == meshId) return m.file;
    return nullptr;
}

// Tree values the editor gives every tree it places.
inline constexpr int64_t LindenTreeType = 4;
inline constexpr int64_t PlacedTreeStage = 3;

}  // namespace orv::world
