#pragma once

// The editing subsystem as the shell sees it: one object, called once per frame with the
// tool of the frame (Fensterauswertung) and told when the frame's tool work is done.
// Modes 0 to 4 shape and paint the terrain here; modes 5 and 6 go to the object tools.

#include <OgrePrerequisites.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editing/core/TerrainBrushes.h"
#include "editing/core/ToolDispatch.h"
#include "editing/core/UndoStack.h"
#include "editing/ogre/BrushRing.h"
#include "editing/ogre/TerrainEdits.h"
#include "editing/ogre/TerrainPick.h"
#include "input/core/KeyBindings.h"

namespace orv::input {
class InputSystem;
}

namespace orv::editing {

// Placement (mode 5) and selection (mode 6), called after the terrain pick found `hit`.
class ObjectTools {
public:
    virtual ~ObjectTools() = default;
    // ray: from the camera through the pointer, for the entity under it.
    virtual void PlaceMode(const TerrainHit& hit, const Ogre::Ray& ray, bool actionPressed, std::int64_t currentTool,
                           HeldAction action) = 0;
    virtual void SelectMode(const TerrainHit& hit, const Ogre::Ray& ray, bool actionPressed, HeldAction action) = 0;
};

// What the shell knows of the frame: the camera, the pointer in the main window's client area
// (-1 outside) with the window's inner size in the same logical pixels, and the texture list.
struct ToolFrame {
    Ogre::Camera* camera = nullptr;
    std::int64_t clientX = -1;
    std::int64_t clientY = -1;
    std::int64_t breite = 0;
    std::int64_t hoehe = 0;
    double devicePixelRatio = 1;
    std::int64_t textureLayer = 0;  // -1: no entry selected
};

class Editor {
public:
    Editor(world::World& world, const rules::RulesApi& rules, input::InputSystem& input,
           btDiscreteDynamicsWorld* physics, UndoStack& undo);
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    void SetObjectTools(ObjectTools* tools) { objects_ = tools; }
    // Draws the ring of the chosen terrain tool into the scene from now on.
    void ShowBrushOn(Ogre::SceneManager* scene);
    const BrushRing* brushRing() const { return ring_.get(); }

    // Before the frame's tool calls.
    void BeginFrame(const ToolFrame& frame);
    void Fensterauswertung(const input::KeyBindings& bindings, std::int8_t Modus, float a, float b, std::int64_t c);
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
    // loaded tile.
    std::optional<TerrainHit> PointerHit() const;
    // Trace lines of the finished strokes ("stroke raise", ...), for the end-to-end tests.
    std::vector<std::string> TakeStrokeTrace();

private:
    // The camera ray through the pointer, if it is on the view.
    std::optional<Ogre::Ray> PointerRay() const;
    void RunTerrainOperation(ToolOperation op, float a, float b, const TerrainHit& hit);
    void ShowRing();

    world::World& world_;
    input::InputSystem& input_;
    UndoStack& undo_;
    TerrainEdits terrain_;
    ObjectTools* objects_ = nullptr;
    ToolFrame frame_;
    std::unique_ptr<BrushRing> ring_;
    // The terrain tool that found ground under the pointer in this frame, for its ring.
    struct RingAt {
        std::int8_t modus = 0;
        float radius = 0;
        TerrainHit hit;
    };
    std::optional<RingAt> ringAt_;
    ToolOperation strokeOp_ = ToolOperation::None;
    bool heldThisFrame_ = false;
    std::vector<float> smoothQueue_;
    std::vector<std::string> strokeTrace_;
};

}  // namespace orv::editing
