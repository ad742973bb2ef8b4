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

// One call of the active tool under the pointer (a, b, c are its three values).
struct ToolCall {
    std::int64_t modus = 0;
    float a = 0;
    float b = 0;
    float c = 0;
};

// The values of the controls the per-frame call reads.
struct ToolInputs {
    int terrainTab = 0;
    float spin9 = 0, spin11 = 0, spin13 = 0, spin15 = 0, spin17 = 0, spin19 = 0, spin21 = 0;
    bool actionPressed = false;
};

// The call for the selected tool, or none for tools that act only through their preview.
bool ToolCallFor(int currentTool, const ToolInputs& inputs, ToolCall& call);

}  // namespace orv::app
