#pragma once

// The edit menu's items and the main window's title follow the open world, the mode, the tool
// and what is carried. Each change of one of those pokes the presenter, which shows the new
// state and tells what differs.

#include <cstdint>
#include <functional>
#include <string>

#include "app/core/Milestones.h"
#include "app/core/Mode.h"

namespace orv::app {

// What the menu and the title depend on.
struct EditFacts {
    std::int64_t spielZustand = mode::kNoWorld;
    bool selectionTool = false;
    bool carrying = false;  // undo and redo are refused while a selection is carried
    bool canUndo = false;   // the history's next steps, and whether their tiles are in view
    bool canRedo = false;
    bool modified = false;
    std::string folder;
};

struct EditState {
    bool canUndo = false;
    bool canRedo = false;
    bool canDelete = false;
    bool worldOpen = false;  // the tool tree, its panel, save and the height maps
    std::string title;
    bool operator==(const EditState&) const = default;
};

EditState EditStateOf(const EditFacts& facts, const std::string& programTitle);

class EditStatePresenter {
public:
    using Show = std::function<void(const EditState&)>;
    EditStatePresenter(const Milestones& milestones, std::string programTitle, Show show)
        : milestones_(milestones), programTitle_(std::move(programTitle)), show_(std::move(show)) {}

    // Shows the state these facts give, when it differs from the one shown.
    void Changed(const EditFacts& facts);

private:
    const Milestones& milestones_;
    std::string programTitle_;
    Show show_;
    EditState shown_;
};

}  // namespace orv::app
