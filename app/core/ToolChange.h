#pragma once

// What a tool change builds: the panel and the placement preview of the chosen tool.

#include <cstdint>

#include "app/core/Identifiers.h"
#include "app/core/Milestones.h"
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

// The tool chosen in the tool tree; it survives worlds. Each choice is told.
class ToolChoice {
public:
    explicit ToolChoice(const Milestones& milestones) : milestones_(milestones) {}

    std::int64_t current() const { return tool_; }
    bool Selecting() const { return tool_ == tool::kSelection; }
    ToolPanel Panel() const { return ToolPanelFor(static_cast<int>(tool_)); }
    void Choose(std::int64_t tool) {
        tool_ = tool;
        milestones_.ToolChosen(tool);
    }

private:
    const Milestones& milestones_;
    std::int64_t tool_ = tool::kSelection;
};

}  // namespace orv::app
