#pragma once

// The selection tool's panel while something is carried: the stored life values of what is
// carried. They are the record's, not the tree template's, so they are shown as stored and not
// changed through the panel.

#include <optional>

#include "app/core/Milestones.h"
#include "app/panels/core/ToolSettings.h"
#include "app/panels/core/ControlDescription.h"
#include "editing/core/Selection.h"

namespace orv::app {

class ToolPanelHost;

class CarriedPanel {
public:
    CarriedPanel(ToolPanelHost& panels, const ToolSettings& tools, const Milestones& milestones)
        : panels_(panels), tools_(tools), milestones_(milestones) {}

    // Whether the panel shows other values than these (none: the tool's own panel).
    bool Differs(const std::optional<orv::editing::CarriedLife>& carried) const { return carried != shown_; }
    std::optional<FailureText> Show(const orv::editing::CarriedLife& carried);
    // The tool's own panel is built instead.
    void Forget() { shown_.reset(); }

private:
    ToolPanelHost& panels_;
    const ToolSettings& tools_;
    const Milestones& milestones_;
    std::optional<orv::editing::CarriedLife> shown_;
};

}  // namespace orv::app
