#pragma once

#include <cstdint>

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

// The meshes the editor loads, by identifier, and the kind that goes with each.
struct KnownMesh {
    int64_t meshId;
    int64_t kind;
    const char* file;
};

inline constexpr KnownMesh KnownMeshes[] = {
    {0, Spielerstein, "Spielerstein.mesh"},
    {17001, Wurzel, "Linde_0_3_Wurzel.mesh"},
    {18001, Stamm, "Linde_0_3_Stamm.mesh"},
    {19001, Blaetter, "Linde_0_3_Blaetter.mesh"},
    {20001, AstFirst + 0, "Linde_0_3_Ast_0.mesh"},
    {21001, AstFirst + 1, "Linde_0_3_Ast_1.mesh"},
    {22001, AstFirst + 2, "Linde_0_3_Ast_2.mesh"},
    {23001, AstFirst + 3, "Linde_0_3_Ast_3.mesh"},
    {24001, AstFirst + 4, "Linde_0_3_Ast_4.mesh"},
    {25001, AstFirst + 5, "Linde_0_3_Ast_5.mesh"},
};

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
