// The main loop and the per-frame work. Editing enters the frame through the three calls below
// (ClearBoxLines, DrawSelectionBoxes, Fensterauswertung); the shell owns nothing of its state.

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreSceneNode.h>
#include <QAbstractEventDispatcher>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "app/controls/ogre/CameraNodeMotion.h"
#include "app/controls/qt/SystemPointer.h"
#include "app/core/Mode.h"
#include "app/language/LanguageEntries.h"
#include "app/panels/qt/ToolPanelHost.h"
#include "app/shell/MainWindow.h"
#include "app/shell/Scene.h"
#include "app/shell/Shell.h"
#include "app/shell/ShellEvents.h"
#include "app/shell/TerminationRequest.h"
#include "app/shell/ViewKeyboard.h"
#include "app/worldui/qt/WorldOperations.h"
#include "input/platform/PlatformInput.h"
#include "editing/core/ObjectEditor.h"
#include "editing/ogre/Editor.h"
#include "world/ogre/TileStreamer.h"

namespace orv::app {
namespace {

constexpr auto kIdleSleep = std::chrono::milliseconds(10);
constexpr int kTracedEditingFrames = 10;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Main loop

void Shell::MainLoop() {
    for (;;) {
        ClearBoxLines();
        DrawSelectionBoxes();
        if (StreamsTiles(state_.spielZustand)) StreamTiles();
        PumpEvents();
        if (TerminationRequested()) EndOnSignal();
        RefreshEditState();
        AutosaveStep();
        switch (FrameWorkFor(state_.spielZustand)) {
            case FrameWork::Full: PerFrameWork(); break;
            case FrameWork::RenderOnly: RenderFrame(); break;
            case FrameWork::None:
                // Without a world nothing is rendered, except to redraw a view that was uncovered.
                if (viewNeedsFrame_) {
                    RenderFrame();
                    milestones_.ViewDrawn();
                }
                break;
        }
    }
}

void Shell::PumpEvents() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (;;) {
        const bool processed = dispatcher->processEvents(QEventLoop::AllEvents);
        bool dispatched = false;
        while (std::optional<ShellEvent> event = events_->Take()) {
            ++dispatchDepth_;
            Dispatch(*event);
            --dispatchDepth_;
            dispatched = true;
        }
        if (!processed && !dispatched) break;
    }
    if (SleepsWhenIdle(state_.spielZustand)) std::this_thread::sleep_for(kIdleSleep);
}

void Shell::StreamTiles() {
    const Ogre::Camera* camera = worldOps_->camera();
    if (!camera) return;
    const Ogre::Vector3 at = camera->getDerivedPosition();
    // A tile whose trees cannot be batched is reported with the other tile problems; its trees
    // are drawn unbatched and the world stays open.
    streamer_->StreamTiles(at.x, at.z);
    worldOps_->ShowTileProblems();
}

void Shell::UpdateLoadedTerrains() {
    if (streamer_) streamer_->UpdateLoadedTerrains();
}

Ogre::SceneNode* Shell::FlyingCameraNode() const {
    // The open world brings its own camera; before that, the start-up camera.
    if (worldOps_ && worldOps_->camera()) return worldOps_->camera()->getParentSceneNode();
    return scene_->cameraNode();
}

// ---------------------------------------------------------------------------------------------
// Frames

void Shell::PerFrameWork() {
    // Read before the tools and traced after them: once a test sees the line, the tools of this
    // frame have acted on what it says.
    // Keys typed into a panel field are the field's.
    input_->input().SetTypingInField(viewKeyboard_->FieldHasKeyboard());
    const std::optional<HeldInputs> held = ReadHeldInputs();
    // The three toggles, camera translation, the press edge of Aktion1 and, in look mode, the turn.
    if (!systemPointer_) systemPointer_ = std::make_unique<controls::SystemPointer>();
    controls::CameraFlightHooks cameraHooks = controls::CameraNodeHooks(*FlyingCameraNode(), *systemPointer_);
    cameraHooks.returnToCentre = [this] { ReturnToCentre(); };
    controls::FlyCamera(input_->input(), bindings_,
                        {state_.cameraSpeed, state_.pointerMode, state_.showFrameRate, state_.actionPressed},
                        state_.frameMillis, {startBreite_, startHoehe_}, cameraHooks);
    TraceToggles();
    BeginToolFrame();
    ShowPointerStatus();
    if (state_.pointerMode == pointer::kPointer) {
        // The tool's own call, then the placement preview's while there is one.
        if (const auto params = panels_->CopyInto(static_cast<int>(state_.currentTool), toolSettings_))
            editor_->Fensterauswertung(bindings_, *params);
        if (objects_->PlacementActive())
            editor_->Fensterauswertung(bindings_, orv::editing::PlaceParams{state_.currentTool});
    }
    EndToolFrame();
    UpdateLoadedTerrains();
    RenderFrame();
    // The tests wait for a world drawn a few times over.
    if (++editingFrames_ == kTracedEditingFrames) {
        TraceTerrainDigests();
        milestones_.FramesDrawn(kTracedEditingFrames);
    }
    TraceHeldInputs(held);
}

std::optional<Shell::HeldInputs> Shell::ReadHeldInputs() {
    if (!milestones_.heard()) return std::nullopt;
    const orv::input::DeviceSnapshot devices = input_->input().Snapshot();
    HeldInputs held;
    held.keys = std::count(devices.keys.begin(), devices.keys.end(), true);
    held.buttons = input_->input().MouseButtonsHeld();
    return held;
}

void Shell::TraceHeldInputs(const std::optional<HeldInputs>& held) {
    if (!held || *held == tracedHeld_) return;
    tracedHeld_ = *held;
    milestones_.InputsHeld(held->keys, held->buttons);
}

void Shell::ViewExposed() {
    viewNeedsFrame_ = true;
    if (dispatchDepth_ == 0 || redrawQueued_) return;
    redrawQueued_ = true;
    QTimer::singleShot(0, mainWindow_.get(), [this] {
        redrawQueued_ = false;
        // Not while a world is being built: its tiles are drawn once they are whole.
        if (dispatchDepth_ == 0 || !viewNeedsFrame_ || (worldOps_ && worldOps_->InProgress())) return;
        RenderFrame();
        milestones_.ViewDrawnBehindDialog();
    });
}

void Shell::TraceToggles() {
    if (!milestones_.heard()) return;
    const std::tuple now{static_cast<int>(state_.cameraSpeed), state_.pointerMode, state_.showFrameRate};
    if (now == tracedToggles_) return;
    milestones_.TogglesShown(std::get<0>(now), std::get<1>(now), std::get<2>(now));
    tracedToggles_ = now;
}

void Shell::RenderFrame() {
    viewNeedsFrame_ = false;
    scene_->RenderFrame(state_.frameMillis, state_.showFrameRate != 0);
}


}  // namespace orv::app
