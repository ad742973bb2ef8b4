#pragma once

// The entries of the tool tree: which tool each one is, and what each placing tool hangs on
// the cursor.

#include <cstdint>

#include "world/core/ObjectKind.h"

namespace orv::editing {

// Item indices of the tool tree; the selected index is `currentTool`.
namespace tool {
inline constexpr int kSelection = 0;
inline constexpr int kTerrain = 1;
inline constexpr int kTexture = 2;
inline constexpr int kWholeTree = 8;
inline constexpr int kFirstTreePart = 10;
inline constexpr int kLastTreePart = 18;
inline constexpr int kPlayerStone = 20;
inline constexpr int kCount = 21;
}  // namespace tool

enum class PreviewKind { None, Tree, Object };

// What a tool's placement preview is: the whole tree, or one object of this mesh and kind.
struct ToolPreview {
    PreviewKind kind = PreviewKind::None;
    std::int64_t meshId = 0;
    std::int64_t objectKind = 0;
    bool operator==(const ToolPreview&) const = default;
};

inline constexpr ToolPreview PreviewOfTool(std::int64_t currentTool) {
    if (currentTool == tool::kWholeTree) return {PreviewKind::Tree, 0, 0};
    if (currentTool == tool::kPlayerStone) return {PreviewKind::Object, world::PlayerStoneMeshId, world::Spielerstein};
    if (currentTool >= tool::kFirstTreePart && currentTool <= tool::kLastTreePart) {
        // The part tools follow the part kinds in order: root, trunk, leaves, the branches.
        const std::int64_t kind = world::Wurzel + (currentTool - tool::kFirstTreePart);
        return {PreviewKind::Object, world::TreePartMeshId(kind), kind};
    }
    return {};
}

enum class ToolKind : std::uint8_t { None, Select, TerrainBrush, Paint, Place };

// The tool behind an item of the tool tree; the items without a tool are headings.
inline constexpr ToolKind KindOfTool(std::int64_t currentTool) {
    if (currentTool == tool::kSelection) return ToolKind::Select;
    if (currentTool == tool::kTerrain) return ToolKind::TerrainBrush;
    if (currentTool == tool::kTexture) return ToolKind::Paint;
    if (PreviewOfTool(currentTool).kind != PreviewKind::None) return ToolKind::Place;
    return ToolKind::None;
}

}  // namespace orv::editing
