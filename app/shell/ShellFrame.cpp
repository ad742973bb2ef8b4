// The main loop and the per-frame work. Editing enters the frame through the three calls below
// (ClearBoxLines, DrawSelectionBoxes, Fensterauswertung); the shell owns nothing of its state.

#include <OGRE/OgreCamera.h>
#include <OGRE/OgreSceneNode.h>
#include <QAbstractEventDispatcher>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>

#include "app/controls/core/CameraFlight.h"
#include "app/controls/ogre/CameraNodeMotion.h"
#include "app/controls/qt/SystemPointer.h"
#include "app/core/Mode.h"
#include "app/panels/qt/ToolPanelHost.h"
#include "app/shell/AutosaveRunner.h"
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

}  // namespace

// ---------------------------------------------------------------------------------------------
// Main loop

void Shell::MainLoop() {
    for (;;) {
        ClearBoxLines();
        DrawSelectionBoxes();
        if (StreamsTiles(mode_.spielZustand())) StreamTiles();
        PumpEvents();
        if (TerminationRequested()) EndOnSignal();
        if (autosave_) autosave_->Step(mode_.WorldOpen());
        switch (FrameWorkFor(mode_.spielZustand())) {
            case FrameWork::Full: PerFrameWork(); break;
            case FrameWork::RenderOnly: RenderFrame(); break;
            case FrameWork::None:
                // Without a world nothing is rendered, except to redraw a view that was uncovered.
                if (viewFrames_.NeedsFrame()) {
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
            viewFrames_.EnterDispatch();
            Dispatch(*event);
            viewFrames_.LeaveDispatch();
            dispatched = true;
        }
        if (!processed && !dispatched) break;
    }
    if (SleepsWhenIdle(mode_.spielZustand())) std::this_thread::sleep_for(kIdleSleep);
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
    flight_->Fly(input_->input(), bindings_, viewFrames_.frameMillis(), cameraHooks);
    TraceToggles();
    BeginToolFrame();
    ShowPointerStatus();
    if (flight_->ToolsAct()) {
        // The tool's own call, then the placement preview's while there is one.
        if (const auto params = panels_->CopyInto(static_cast<int>(tool_.current()), toolSettings_))
            editor_->Fensterauswertung(bindings_, *params);
        if (objects_->PlacementActive())
            editor_->Fensterauswertung(bindings_, orv::editing::PlaceParams{tool_.current()});
    }
    EndToolFrame();
    // The tools may have picked up or put down what is carried, and the tiles in view, which a
    // step of the history waits for, were synced.
    RefreshSelectionPanel();
    EditStateChanged();
    UpdateLoadedTerrains();
    RenderFrame();
    // The tests wait for a world drawn a few times over.
    if (viewFrames_.EditingFrameDrawn()) {
        TraceTerrainDigests();
        milestones_.FramesDrawn(ViewFrames::kTracedEditingFrames);
    }
    inputTraces_.Held(held);
}

std::optional<HeldInputs> Shell::ReadHeldInputs() {
    if (!inputTraces_.heard()) return std::nullopt;
    const orv::input::DeviceSnapshot devices = input_->input().Snapshot();
    HeldInputs held;
    held.keys = std::count(devices.keys.begin(), devices.keys.end(), true);
    held.buttons = input_->input().MouseButtonsHeld();
    return held;
}

void Shell::ViewExposed() {
    if (!viewFrames_.Exposed()) return;
    QTimer::singleShot(0, mainWindow_.get(), [this] {
        // Not while a world is being built: its tiles are drawn once they are whole.
        if (!viewFrames_.TakeQueued() || (worldOps_ && worldOps_->InProgress())) return;
        RenderFrame();
        milestones_.ViewDrawnBehindDialog();
    });
}

void Shell::TraceToggles() {
    inputTraces_.Toggles(static_cast<int>(flight_->cameraSpeed()), flight_->pointerMode(), flight_->showFrameRate());
}

void Shell::RenderFrame() {
    std::int64_t frameMillis = viewFrames_.frameMillis();
    scene_->RenderFrame(frameMillis, flight_->showFrameRate() != 0);
    viewFrames_.Drawn(frameMillis);
}


}  // namespace orv::app
