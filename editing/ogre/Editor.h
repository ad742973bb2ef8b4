#pragma once

// The editing subsystem as the shell sees it: one object that holds the tools, enters and
// leaves them on a change of tool, and runs the frame's tool calls (Fensterauswertung).

#include <OgrePrerequisites.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editing/core/TerrainTools.h"
#include "editing/core/ToolParams.h"
#include "editing/core/ToolStrokes.h"
#include "editing/core/WorldDocument.h"
#include "editing/ogre/BrushRing.h"
#include "editing/ogre/TerrainEdits.h"
#include "editing/ogre/TerrainPick.h"
#include "input/core/KeyBindings.h"

namespace orv::input {
class InputSystem;
}

namespace orv::editing {

class EntityPicker;

// What the shell knows of the frame: the camera, the pointer in the main window's client area
// (-1 outside) with the window's inner size in the same logical pixels, and whether the first
// action went down in this frame.
struct ToolFrame {
    Ogre::Camera* camera = nullptr;
    std::int64_t clientX = -1;
    std::int64_t clientY = -1;
    std::int64_t breite = 0;
    std::int64_t hoehe = 0;
    double devicePixelRatio = 1;
    bool actionPressed = false;
};

class Editor {
public:
    // Edits the document's world; its finished strokes go on the document's history.
    Editor(WorldDocument& document, const rules::RulesApi& rules, input::InputSystem& input,
           btDiscreteDynamicsWorld* physics);
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // The placing and selection tools, on the object editor; the selection tool picks the
    // entity under the pointer, leaving out what hangs on the cursor.
    void SetObjectTools(ObjectEditor& objects, EntityPicker& picker, const Ogre::SceneNode* cursor);
    // Draws the ring of the chosen terrain tool into the scene from now on.
    void ShowBrushOn(Ogre::SceneManager* scene);
    const BrushRing* brushRing() const { return ring_.get(); }

    // A change of tool: the running stroke ends and the tool is left (its preview discarded,
    // what it carries put back); after the new panel is built, the item's tool is entered.
    void LeaveTool();
    void EnterTool(std::int64_t currentTool);

    // Before the frame's tool calls.
    void BeginFrame(const ToolFrame& frame);
    // One tool call of the frame: the tool these parameters belong to acts under the pointer.
    void Fensterauswertung(const input::KeyBindings& bindings, const ToolParams& params);
    // After the frame's tool calls: a stroke whose action was not held in this frame ends, the
    // edited tiles show their changes, and the ring shows where a terrain tool of this frame
    // acts (or goes, when none found ground under the pointer).
    void EndFrame();
    // Ends the running stroke now (tool change, world saved or closed): its command goes on
    // the undo stack and the physics follows the new heights.
    void EndStroke();

    // The world is about to be cleared: the stroke ends and no tile is viewed any more.
    void WorldClosing();
    // A tile the running stroke changed stays loaded until the stroke ends.
    bool HoldsTile(std::int64_t row, std::int64_t col) { return terrain_.target().TouchedByStroke(row, col); }

    TerrainEdits& terrain() { return terrain_; }
    // The terrain under the pointer of this frame, if the pointer is on the view over a
    // loaded tile; picked once a frame.
    std::optional<TerrainHit> PointerHit() const;
    // Trace lines of the finished strokes ("stroke raise", ...), for the end-to-end tests.
    std::vector<std::string> TakeStrokeTrace();

private:
    // The camera ray through the pointer, if it is on the view.
    std::optional<Ogre::Ray> RayUnderPointer() const;
    Tool* ToolTaking(const ToolParams& params);
    void StrokeEnded(ToolOperation op, std::unique_ptr<Command> command);
    void ShowRing();

    WorldDocument& document_;
    input::InputSystem& input_;
    TerrainEdits terrain_;
    TerrainBrushTool brush_;
    PaintTool paint_;
    std::unique_ptr<PlaceTool> place_;
    std::unique_ptr<SelectTool> select_;
    Tool* active_ = nullptr;
    ToolStrokes strokes_;
    ToolFrame frame_;
    mutable std::optional<std::optional<TerrainHit>> pointerHit_;  // this frame's pick, once made
    std::unique_ptr<BrushRing> ring_;
    // The terrain tool that found ground under the pointer in this frame, for its ring.
    struct RingAt {
        ToolMode mode = ToolMode::PointHeightMode;
        float radius = 0;
        TerrainHit hit;
    };
    std::optional<RingAt> ringAt_;
    std::vector<std::string> strokeTrace_;
};

}  // namespace orv::editing
