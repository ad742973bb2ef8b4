#pragma once

// The application: start-up in its fixed order (ShellStartup.cpp), the main loop and the
// per-frame work (ShellFrame.cpp), the dispatch of window events (Shell.cpp), teardown. It
// wires the parts below together; each part owns its own state.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/core/CommandLine.h"
#include "app/core/Identifiers.h"
#include "app/core/EditState.h"
#include "app/core/EditorMode.h"
#include "app/core/InputTraces.h"
#include "app/core/Milestones.h"
#include "app/core/PointerStatus.h"
#include "app/core/ViewFrames.h"
#include "app/core/ToolChange.h"
#include "app/core/TestSeams.h"
#include "app/language/LanguageTable.h"
#include "app/panels/core/ToolSettings.h"
#include "input/core/KeyBindings.h"
#include "app/panels/qt/PreviewPixmaps.h"
#include "app/settings/RecentWorlds.h"
#include "app/settings/RunSettings.h"
#include "editing/core/WorldDocument.h"
#include "rules/client/RulesApi.h"

class QApplication;
class QWidget;

namespace Ogre {
class SceneNode;
}
namespace orv::world {
class Engine;
class TileStreamer;
}  // namespace orv::world

namespace orv::editing {
class EntityPicker;
class Editor;
class ObjectEditor;
class OgreEditingEngine;
}  // namespace orv::editing

namespace orv::input {
class PlatformInput;
}
namespace orv::app::controls {
class CameraFlight;
class ControlsGlue;
class SystemPointer;
}

namespace orv::app {

class SecondaryWindows;
class WorldOperations;
class HeightMapOperations;
struct WorldOpened;
class ToolPanelHost;
struct GraphicsState;
class MainWindow;
class Scene;
class ShellEvents;
struct ShellEvent;
class ViewExposure;
class ViewKeyboard;
class ViewMouse;
class ViewKeyEvents;
class QtTranslations;
class AutosaveRunner;
class CarriedPanel;

class Shell {
public:
    Shell(QApplication& app, CommandLine commandLine, TestSeams seams);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Start-up, main loop, teardown. The exit code: 0 after a normal quit, 1 after a fatal failure.
    int Run();

private:
    struct Exit {
        int code;
    };

    // Shows message under the error title and ends the program (non-zero) when ok is false.
    void CheckOrDie(bool ok, const std::string& message);
    [[noreturn]] void Die(const std::string& title, const std::string& message);
    const std::string& Text(int entry) const { return language_[static_cast<std::size_t>(entry)]; }
    // How far the view reaches, by the stored setting; what uses it is made at start.
    std::int64_t ViewDistance() const;

    void Startup();
    void PeekLanguage();
    void LoadPreviewImages();
    void ReadSettings();
    void OpenMainWindow();
    void CreateOverlay();

    void MainLoop();
    void PumpEvents();
    void Dispatch(const ShellEvent& event);
    void OnGadget(int id, int kind);
    void OnMenu(int item, bool byKey);
    void OnClose(int window);
    void OnSize();
    void OnToolChange();
    void OnLanguageChoice();
    // The main window in front, the keyboard with the 3D view: after every mouse choice.
    void FocusView();

    // The mode after a secondary window opened or closed, or a world opened.
    void UpdateDialogState();
    void ConfirmAction(int kind);
    // Before new, open and quit leave the open world: asks when there is unsaved work and
    // saves first when answered so. Whether to go on.
    bool MayLeaveWorld();
    void QuitWhenLeft();
    void SaveWindowGeometry();
    [[noreturn]] void Quit();
    void OpenSecondaryWindow(int window);
    void OpenLanguageWindow();
    void OpenGraphicsWindow();
    void OpenControlsWindow();
    void BuildToolPanel();
    void CheckPanel(const std::optional<FailureText>& failure);
    // The one way a secondary window closes: its button, its close box or Escape.
    void CloseSecondaryWindow(int window);
    bool RaiseIfOpen(int window);

    void PerFrameWork();
    void RenderFrame();
    // A part of the view was uncovered. Behind a dialog that runs its own event loop (a
    // question, the folder requester) the main loop waits, so the view is drawn from that loop.
    void ViewExposed();
    // With someone listening to the milestones: a fingerprint of each loaded tile's terrain, to tell a reopened world
    // from the one saved.
    void TraceTerrainDigests() const;
    // With someone listening: the inputs held, read before the tools act and told after them.
    std::optional<HeldInputs> ReadHeldInputs();
    void TraceToggles();

    // The world operations, tile streaming around the camera and the terrain update.
    void CreateWorldOperations();
    void NewWorld();
    void OpenWorld();
    void OpenRecentWorld(int place);
    // The recent worlds: this folder first, stored in the settings, shown in the file menu;
    // the folder requesters start above the newest.
    void RememberRecentWorld(const std::string& folder);
    void ShowRecentWorlds();
    // Saves the open world; whether it was saved.
    bool SaveWorld();
    // "Höhenkarte importieren…" (importing) and "Höhenkarte exportieren…".
    void RunHeightMap(bool importing);
    void StreamTiles();
    void UpdateLoadedTerrains();
    void OnWorldOpened(const WorldOpened& result);
    // The view from above the world's centre, as after opening: the menu item and its key.
    void ReturnToCentre();
    // The status line follows the terrain under the pointer.
    void ShowPointerStatus();
    Ogre::SceneNode* FlyingCameraNode() const;

    // Where editing enters the frame (picking, placement, selection, boxes); see ShellFrame.cpp.
    void ClearBoxLines();
    void DrawSelectionBoxes();
    // Around the frame's tool calls: the pointer and camera in, then the edits shown.
    void BeginToolFrame();
    void EndToolFrame();
    // A running terrain stroke ends (tool change, save, world closing).
    void EndStroke();
    // The object editor on the scene's cursor node; tiles it carries objects of stay loaded.
    void CreateObjectEditor();
    void DestroyObjectEditor();
    // Undo or redo one edit of the history.
    void UndoEdit(bool redo);
    // "Delete" with the selection tool: what is carried, or by key what is under the pointer.
    void DeleteObjects(bool byKey);
    // The selection tool's panel shows the stored values of what is carried.
    void RefreshSelectionPanel();
    // The edit menu's items and the title (world folder, unsaved mark) follow the document, the
    // mode, the tool, what is carried and the tiles in view: each change of one pokes this.
    void EditStateChanged();
    // The document changed: the title, the menu and the autosave hear of it.
    void DocumentChanged();

    // Autosave while there are unsaved changes (ShellAutosave.cpp).
    void CreateAutosave();
    // SIGTERM or SIGHUP: unsaved work is autosaved whole first and kept for the next opening;
    // then the program ends as the answered quit question ends it.
    [[noreturn]] void EndOnSignal();

    void Teardown();

    QApplication& app_;
    CommandLine commandLine_;
    const TestSeams seams_;

    // What the end-to-end tests and the benchmarks wait for; the trace seam's file listens.
    Milestones milestones_;
    // The run's records: the settings and their file, the language, the rules library, the
    // bindings, the tools' values and the texture previews.
    RunSettings settings_;
    LanguageTable language_{};
    orv::rules::RulesApi rules_{};
    orv::input::KeyBindings bindings_;
    ToolSettings toolSettings_{};
    PreviewPixmaps previews_;
    RecentWorldList recentWorlds_;
    // The open world: its model, its history and whether it differs from its folder.
    orv::editing::WorldDocument document_;

    // The state of the run, each with what changes it.
    EditorMode mode_{milestones_};
    ToolChoice tool_{milestones_};
    InputTraces inputTraces_{milestones_};
    ViewFrames viewFrames_;

    // Platform, input and engine.
    std::unique_ptr<ShellEvents> events_;
    std::unique_ptr<QtTranslations> qtTranslations_;
    std::unique_ptr<orv::input::PlatformInput> input_;
    std::unique_ptr<controls::CameraFlight> flight_;
    std::unique_ptr<controls::ControlsGlue> controls_;
    std::unique_ptr<controls::SystemPointer> systemPointer_;
    std::unique_ptr<orv::world::Engine> engine_;
    std::unique_ptr<ViewExposure> viewExposure_;
    std::unique_ptr<Scene> scene_;

    // The windows and what they show.
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<EditStatePresenter> editState_;
    std::unique_ptr<PointerStatusLine> pointerStatus_;
    std::unique_ptr<ViewKeyboard> viewKeyboard_;
    std::unique_ptr<ViewMouse> viewMouse_;
    std::unique_ptr<ViewKeyEvents> viewKeyEvents_;
    std::unique_ptr<SecondaryWindows> windows_;
    std::unique_ptr<GraphicsState> graphics_;
    std::unique_ptr<ToolPanelHost> panels_;
    std::unique_ptr<CarriedPanel> carriedPanel_;

    // The world in the scene, its editing and its files.
    std::unique_ptr<orv::world::TileStreamer> streamer_;
    std::unique_ptr<orv::editing::OgreEditingEngine> editingEngine_;
    std::unique_ptr<orv::editing::EntityPicker> picker_;
    std::unique_ptr<orv::editing::ObjectEditor> objects_;
    std::unique_ptr<orv::editing::Editor> editor_;  // the tool step; terrain strokes
    std::unique_ptr<WorldOperations> worldOps_;
    std::unique_ptr<HeightMapOperations> heightMaps_;
    std::unique_ptr<AutosaveRunner> autosave_;
};

}  // namespace orv::app
