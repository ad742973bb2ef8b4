#pragma once

// What a tool change builds: the panel and the placement preview of the chosen tool.

#include <cstdint>

#include "editing/core/ToolEntries.h"

namespace orv::app {

enum class PanelKind { Empty, Object, Terrain, Texture };
using editing::PreviewKind;

struct ToolPanel {
    PanelKind panel = PanelKind::Empty;
    bool treeFields = false;      // object panel with the four tree spins
    bool treeValues = false;      // filled with the rules library's tree values
    PreviewKind preview = PreviewKind::None;
    std::int64_t objectId = 0;    // object of a single-object preview, or 0
    std::int64_t previewIndex = 0;  // the index CreatePreviewEntry is given
    bool showObjectLife = false;
};

ToolPanel ToolPanelFor(int currentTool);

}  // namespace orv::app
