// What the user sees in front is what the tools act on: a hill on one tile hides the lower
// ground of another tile behind it from the brush, the placement, the ring and the entity pick.
// What they did stays in the document's history after the editors that did it are gone.

#include "EditingSceneFixture.h"

#include "editing/core/ToolEntries.h"
#include "editing/ogre/Editor.h"
#include "editing/ogre/EntityPick.h"
#include "input/core/InputSystem.h"
#include "input/tests/ScriptedDevices.h"
#include "support/WorldRecordChecks.h"

#include <OgreCamera.h>
#include <OgreRenderWindow.h>
#include <OgreViewport.h>

#include <cmath>

namespace orv::test {
namespace {

using world::TerrainPointsPerSide;

// The hill's top on tile (1, 0), and the camera east of it looking west, down past the hill
// onto tile (0, 0).
constexpr double kHillX = 700, kHillZ = 256, kHillRadius = 60, kHillHeight = 100;
const Ogre::Vector3 kEye(1000, 80, 256);
const Ogre::Vector3 kValley(300, 0, 256);

class GroundInFrontTest : public EditingSceneFixture {
protected:
    void OpenHillWorld() {
        OpenEditor(2, 1024);
        ASSERT_TRUE(streamer->StreamTiles(512, 512));
        ASSERT_EQ(LoadedTiles().size(), 4u);
        Ogre::Terrain* terrain = TerrainOf(1, 0);
        float* heights = terrain->getHeightData();
        for (int j = 0; j < TerrainPointsPerSide; ++j)
            for (int i = 0; i < TerrainPointsPerSide; ++i) {
                const double d = std::hypot(512.0 + i - kHillX, 512.0 - j - kHillZ);
                const double c = std::cos(d / kHillRadius * M_PI / 2);
                if (d < kHillRadius) heights[j * TerrainPointsPerSide + i] = static_cast<float>(kHillHeight * c * c);
            }
        terrain->dirty();
        terrain->update(true);

        camera = Rig().scene()->createCamera("ground in front camera");
        eye = Rig().scene()->getRootSceneNode()->createChildSceneNode(kEye);
        eye->attachObject(camera);
        eye->lookAt(kValley, Ogre::Node::TS_WORLD);
        viewport = Rig().window()->addViewport(camera, 50);
        input.DetectJoysticks();
        bindings.Aktion1.Code = input::code::kMouseLeft;
        bindings.Aktion2.Code = input::code::kMouseRight;
        MakeTileEditor();
    }

    void MakeTileEditor() {
        tileEditor = std::make_unique<editing::Editor>(document, Rules(), input, Rig().physics());
        tileEditor->SetObjectTools(*editor, picker, cursor);
        tileEditor->ShowBrushOn(Rig().scene());
    }

    void TearDown() override {
        if (tileEditor) tileEditor->WorldClosing();
        tileEditor.reset();
        if (viewport) Rig().window()->removeViewport(50);
        if (eye) Rig().scene()->destroySceneNode(eye);
        if (camera) Rig().scene()->destroyCamera(camera);
        EditingSceneFixture::TearDown();
    }

    // The ray through the middle of the view: straight at the valley.
    Ogre::Ray CentreRay() const {
        return editing::ViewRay(*camera, {viewport->getActualWidth() / 2, viewport->getActualHeight() / 2}, 1.0);
    }

    // One frame of the tool step with the pointer in the middle of the view (or outside it);
    // pressed: the first action went down in this frame.
    void Frame(const editing::ToolParams& params, unsigned buttons, bool inView = true, bool pressed = false) {
        // Pressed and let go on the view, as the window system reports it.
        for (input::MouseButton button : {input::kButtonLeft, input::kButtonRight})
            if ((buttons & button) != (held & button)) input.NoteButtonEvent(button, (buttons & button) != 0, true);
        held = buttons;
        pointer.Hold(buttons);
        editing::ToolFrame frame;
        frame.camera = camera;
        const std::int64_t w = viewport->getActualWidth(), h = viewport->getActualHeight();
        frame.clientX = inView ? editing::kViewMargin + w / 2 : -1;
        frame.clientY = inView ? editing::kViewMargin + h / 2 : -1;
        frame.breite = w + editing::kViewRightMargin + editing::kViewMargin;
        frame.hoehe = h + 100;
        frame.actionPressed = pressed;
        tileEditor->BeginFrame(frame);
        tileEditor->Fensterauswertung(bindings, params);
        tileEditor->EndFrame();
    }

    std::vector<float> Heights(int64_t row, int64_t col) {
        const float* h = TerrainOf(row, col)->getHeightData();
        return {h, h + TerrainPointsPerSide * TerrainPointsPerSide};
    }

    // Pixels of the ring's colour in a picture of the camera's view.
    int RingPixels() {
        const Ogre::Image shot = Rig().Snapshot(camera, 512);
        camera->_notifyViewport(viewport);  // the snapshot's own viewport is gone
        int count = 0;
        for (std::uint32_t y = 0; y < shot.getHeight(); ++y)
            for (std::uint32_t x = 0; x < shot.getWidth(); ++x) {
                const Ogre::ColourValue c = shot.getColourAt(x, y, 0);
                count += c.r > 0.9f && c.g < 0.2f && c.b > 0.9f;
            }
        return count;
    }

    input::test::ScriptedKeyboard keyboard;
    input::test::ScriptedJoysticks joysticks{0};
    input::test::ScriptedPointer pointer;
    unsigned held = 0;
    input::InputSystem input{keyboard, joysticks, pointer};
    input::KeyBindings bindings;
    editing::EntityPicker picker{Rig().scene()};
    std::unique_ptr<editing::Editor> tileEditor;
    static editing::BrushParams Raise() { return {editing::ToolMode::RaiseLowerMode, 5.0f, 3.0f}; }
    static editing::BrushParams Smooth() { return {editing::ToolMode::SmoothMode, 20.0f, 0}; }

    Ogre::Camera* camera = nullptr;
    Ogre::SceneNode* eye = nullptr;
    Ogre::Viewport* viewport = nullptr;
};

TEST_F(GroundInFrontTest, TheHillNotTheValleyBehindItTakesTheBrushThePlacementAndTheRing) {
    OpenHillWorld();
    const Ogre::Ray ray = CentreRay();
    // Both tiles lie under the ray; the valley's tile comes first in grid order.
    const auto valley = GroupOf(0, 0)->rayIntersects(ray);
    ASSERT_TRUE(valley.hit);
    ASSERT_TRUE(GroupOf(1, 0)->rayIntersects(ray).hit);

    const std::optional<editing::TerrainHit> hit = editing::PickTerrain(world.grid, ray);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->row, 1);
    EXPECT_EQ(hit->col, 0);
    EXPECT_GT(hit->y, 20.0);
    EXPECT_NEAR(hit->distance, ray.getOrigin().distance(Ogre::Vector3(hit->x, hit->y, hit->z)), 1e-3);
    EXPECT_LT(hit->distance, ray.getOrigin().distance(valley.position));

    // The raise brush, held for a frame: the hill rises, the valley stays.
    const std::vector<float> valleyBefore = Heights(0, 0), hillBefore = Heights(1, 0);
    Frame(Raise(), input::kButtonLeft);
    EXPECT_EQ(Heights(0, 0), valleyBefore);
    EXPECT_NE(Heights(1, 0), hillBefore);
    EXPECT_GT(TerrainOf(1, 0)->getHeightAtWorldPosition(static_cast<float>(hit->x), 0, static_cast<float>(hit->z)),
              static_cast<float>(hit->y) + 2.5f);
    // The ring lies on the hill around the point the brush took, and is drawn.
    ASSERT_TRUE(tileEditor->brushRing()->Visible());
    const Ogre::AxisAlignedBox ring = tileEditor->brushRing()->Bounds();
    EXPECT_NEAR(ring.getCenter().x, hit->x, 0.5);
    EXPECT_NEAR(ring.getCenter().z, hit->z, 0.5);
    EXPECT_GT(ring.getMinimum().y, 20.0f);
    EXPECT_GT(RingPixels(), 0);
    // Let go, the stroke is one step.
    Frame(Raise(), 0);
    EXPECT_TRUE(document.CanUndo());

    // The stone goes onto the hill.
    editor->ToolChanged(editing::tool::kPlayerStone);
    Frame(editing::PlaceParams{editing::tool::kPlayerStone}, input::kButtonLeft, true, true);
    Frame(editing::PlaceParams{editing::tool::kPlayerStone}, 0);
    EXPECT_EQ(world.grid.cell(1, 0).objects.size(), 1);
    EXPECT_EQ(world.grid.cell(0, 0).objects.size(), 0);
    editor->ToolChanged(editing::tool::kSelection);
}

TEST_F(GroundInFrontTest, TheRingGoesInLookModeOverThePanelOutsideTheWorldAndWithOtherTools) {
    OpenHillWorld();
    Frame(Smooth(), 0);
    ASSERT_TRUE(tileEditor->brushRing()->Visible());
    const std::vector<float> hill = Heights(1, 0);

    // Look mode calls no tool at all: a frame without the tool step.
    editing::ToolFrame frame;
    frame.camera = camera;
    tileEditor->BeginFrame(frame);
    tileEditor->EndFrame();
    EXPECT_FALSE(tileEditor->brushRing()->Visible());
    EXPECT_EQ(RingPixels(), 0);

    Frame(Smooth(), 0);
    ASSERT_TRUE(tileEditor->brushRing()->Visible());
    Frame(Smooth(), 0, false);  // over the panel
    EXPECT_FALSE(tileEditor->brushRing()->Visible());

    // Looking up into the sky: no ground under the pointer.
    eye->lookAt(kEye + Ogre::Vector3(-100, 50, 0), Ogre::Node::TS_WORLD);
    Frame(editing::BrushParams{editing::ToolMode::PointHeightMode, 0, 1.0f}, 0);
    EXPECT_FALSE(tileEditor->brushRing()->Visible());
    eye->lookAt(kValley, Ogre::Node::TS_WORLD);

    Frame(editing::BrushParams{editing::ToolMode::PointHeightMode, 0, 1.0f}, 0);
    EXPECT_TRUE(tileEditor->brushRing()->Visible()) << "the point tool's marker";
    Frame(editing::SelectParams{}, 0);
    EXPECT_FALSE(tileEditor->brushRing()->Visible()) << "the selection tool";

    // Drawn and gone, the ring changed no height, and the picks never meet it.
    EXPECT_EQ(Heights(1, 0), hill);
    Frame(Smooth(), 0);
    EXPECT_EQ(picker.Pick(CentreRay()), nullptr);
}

TEST_F(GroundInFrontTest, AnObjectBehindTheHillIsNeitherHighlightedNorPicked) {
    OpenHillWorld();
    const Ogre::Ray ray = CentreRay();
    const auto valley = GroupOf(0, 0)->rayIntersects(ray);
    ASSERT_TRUE(valley.hit);
    const std::optional<editing::TerrainHit> hit = editing::PickTerrain(world.grid, ray);
    ASSERT_TRUE(hit.has_value());

    // A stone in the valley, a step toward the camera from where the ray meets the ground.
    editor->ToolChanged(editing::tool::kPlayerStone);
    Place(editing::tool::kPlayerStone, valley.position.x + 1, valley.position.z);
    editor->ToolChanged(editing::tool::kSelection);
    ASSERT_EQ(world.grid.cell(0, 0).objects.size(), 1);
    Ogre::Entity* hidden = world::ToEntity(world.grid.cell(0, 0).objects.front().entity);
    ASSERT_EQ(picker.Pick(ray, cursor), hidden) << "the ray meets the stone behind the hill";

    Frame(editing::SelectParams{}, 0);
    EXPECT_TRUE(editor->boxLines().sets().empty()) << "highlighted behind the hill";
    Frame(editing::SelectParams{}, input::kButtonLeft, true, true);
    EXPECT_FALSE(editor->auswahlModus()) << "picked up behind the hill";
    editor->ClearBoxLines();

    // A stone on the hill where the ray meets it is in front: picked.
    editor->ToolChanged(editing::tool::kPlayerStone);
    Place(editing::tool::kPlayerStone, hit->x, hit->z);
    editor->ToolChanged(editing::tool::kSelection);
    ASSERT_EQ(world.grid.cell(1, 0).objects.size(), 1);
    Frame(editing::SelectParams{}, 0);
    Frame(editing::SelectParams{}, input::kButtonLeft, true, true);
    EXPECT_TRUE(editor->auswahlModus());
    editor->LeaveTool();
}

// The history's steps hold nothing of the editors: a stroke and a placement are undone and
// redone exactly by editors made after those that recorded them were destroyed.
TEST_F(GroundInFrontTest, StepsOutliveTheEditorsThatMadeThem) {
    OpenHillWorld();
    const std::vector<float> hill = Heights(1, 0);
    Frame(Raise(), input::kButtonLeft);
    Frame(Raise(), 0);
    editor->ToolChanged(editing::tool::kPlayerStone);
    Frame(editing::PlaceParams{editing::tool::kPlayerStone}, input::kButtonLeft, true, true);
    Frame(editing::PlaceParams{editing::tool::kPlayerStone}, 0);
    editor->ToolChanged(editing::tool::kSelection);
    ASSERT_EQ(undo.Count(), 2u);
    const std::vector<float> raised = Heights(1, 0);
    const std::vector<std::string> placed = RecordLines(world);
    ASSERT_NE(raised, hill);
    ASSERT_EQ(world.grid.cell(1, 0).objects.size(), 1);

    tileEditor.reset();
    editor.reset();
    engine.reset();
    EXPECT_FALSE(document.CanUndo()) << "no engine side shows what the step would change";

    engine = std::make_unique<editing::OgreEditingEngine>(world::EngineScene{Rig().scene(), Rig().physics()},
                                                          world, cursor);
    editor = std::make_unique<editing::ObjectEditor>(document, Rules(), *engine);
    MakeTileEditor();
    tileEditor->terrain().Sync();
    ASSERT_TRUE(document.Undo());
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(Heights(1, 0), hill);
    EXPECT_TRUE(RecordLines(world).empty());
    ASSERT_TRUE(document.Redo());
    ASSERT_TRUE(document.Redo());
    EXPECT_EQ(Heights(1, 0), raised);
    EXPECT_EQ(RecordLines(world), placed);
    const std::set<world::EntityHandle*> owned = ExpectConsistentRecords(world, *editor);
    EXPECT_EQ(owned.size(), 1u) << "the stone has its entity again";
}

}  // namespace
}  // namespace orv::test
