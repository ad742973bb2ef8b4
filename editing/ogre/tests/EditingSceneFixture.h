/*
 * Gives tests a streamed world with an ObjectEditor running on an OgreEditingEngine, whose cursor
 * is a fresh child of the rig's root node. OpenEditor builds the world, cursor, engine and editor
 * in that order. It also makes the streamer keep every tile the editor holds. The step helpers
 * drive the editor's place and select steps with ground points taken from the streamer's terrain
 * height. TearDown takes this apart in reverse order and fails the test if the editor reported any
 * problem.
 */
#pragma once

// A streamed world in the rig's scene with the object editor on the real engine.

#include "DocumentWorldFixture.h"

#include "editing/core/ObjectEditor.h"
#include "editing/ogre/OgreEditingEngine.h"
#include "world/core/TilePosition.h"

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace orv::test {

class EditingSceneFixture : public DocumentWorldFixture {
protected:
    void OpenEditor(int64_t tilesPerSide, int64_t viewDistance = 256) {
        OpenWorld(tilesPerSide, viewDistance);
        cursor = Rig().scene()->getRootSceneNode()->createChildSceneNode();
        engine = std::make_unique<editing::OgreEditingEngine>(
            world::EngineScene{Rig().scene(), Rig().physics()}, world, cursor);
        editor = std::make_unique<editing::ObjectEditor>(
            document, Rules(), *engine,
            editing::EditingHooks{
                [this](editing::EditingProblem problem, const std::string&) { fatal.push_back(problem); }, {}, {}, {}});
        // The lambda reads editor, so TearDown unloads every tile before it resets the editor.
        streamer->SetKeepLoaded([this](int64_t r, int64_t c) { return editor->HoldsTile(r, c); });
    }

    void TearDown() override {
        if (editor) {
            // The tool is left and the world closed while tiles are still loaded, so the editor
            // can release what it holds before UnloadAll.
            editor->LeaveTool();
            editor->WorldClosing();
        }
        if (streamer) streamer->UnloadAll();
        editor.reset();
        // The engine is reset after the editor that was built on it, and the cursor node is
        // destroyed last.
        engine.reset();
        if (cursor) Rig().scene()->destroySceneNode(cursor);
        // fatal collects every problem the hook in OpenEditor received.
        EXPECT_TRUE(fatal.empty());
        DocumentWorldFixture::TearDown();
    }

    // The terrain point under (x, z) on its tile, as the terrain pick gives it.
    editing::PickResult PointAt(double x, double z) {
        const world::TileIndex t = world::TileOfPosition(Rules(), world.tilesPerSide(), x, z);
        // A null entity marks the result as a ground point; its height comes from the tile that
        // holds (x, z).
        return {t.row, t.col, {x, streamer->TerrainHeight(t.row, t.col, x, z), z}, nullptr};
    }

    void Place(int64_t tool, double x, double z) {
        editor->PlaceStep(PointAt(x, z), true, tool, editing::HeldAction::First);
    }
    void Select(world::EntityHandle* entity, int64_t row, int64_t col) {
        editor->SelectStep({row, col, {}, entity}, true, editing::HeldAction::First);
    }
    // Carry moves with no action, Drop presses the first action, and Cancel uses the second action
    // at the fixed point (0, 0).
    void Carry(double x, double z) { editor->SelectStep(PointAt(x, z), false, editing::HeldAction::None); }
    void Drop(double x, double z) { editor->SelectStep(PointAt(x, z), true, editing::HeldAction::First); }
    void Cancel() { editor->SelectStep(PointAt(0, 0), false, editing::HeldAction::Second); }

    Ogre::SceneNode* cursor = nullptr;
    std::unique_ptr<editing::OgreEditingEngine> engine;
    std::unique_ptr<editing::ObjectEditor> editor;
    std::vector<editing::EditingProblem> fatal;
};

}  // namespace orv::test
