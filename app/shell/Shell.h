#pragma once

// The application: start-up in its fixed order (ShellStartup.cpp), the main loop and the
// per-frame work (ShellFrame.cpp), the dispatch of window events (Shell.cpp), teardown.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/AutosaveSchedule.h"
#include "app/core/CommandLine.h"
#include "app/core/Identifiers.h"
#include "app/core/Milestones.h"
#include "app/core/Mode.h"
#include "app/core/StartupFacts.h"
#include "app/core/TestSeams.h"
#include "app/language/LanguageTable.h"
#include "app/panels/core/ToolSettings.h"
#include "input/core/KeyBindings.h"
#include "app/panels/qt/PreviewPixmaps.h"
#include "app/settings/Settings.h"
#include "app/settings/SettingsFile.h"
#include "editing/core/Selection.h"
#include "editing/core/WorldDocument.h"
#include "rules/client/RulesApi.h"

class QApplication;
class QWidget;

namespace Ogre {
class SceneNode;
}
namespace orv::world {
class Autosaver;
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

// The shell's own global state for the run.
struct ShellState {
    std::int64_t spielZustand = mode::kNoWorld;
    std::int64_t currentTool = 0;
    float cameraSpeed = speed::kFast;
    std::uint8_t pointerMode = pointer::kLook;
    std::uint8_t showFrameRate = 0;
    std::uint8_t actionPressed = 0;
    std::int64_t frameMillis = 0;
    std::int64_t viewDistance = 0;
};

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
    // With someone listening to the milestones: a fingerprint of each loaded tile's terrain, to tell a reopened world
    // from the one saved.
    void TraceTerrainDigests() const;
    // With someone listening, "held <keys> <buttons>" whenever the number of keys held or the mouse
    // buttons held (a mask) change: a test sends the next input once the editor has seen this one.
    struct HeldInputs {
        std::int64_t keys = 0;
        unsigned buttons = 0;
        bool operator==(const HeldInputs&) const = default;
    };
    std::optional<HeldInputs> ReadHeldInputs();
    void TraceHeldInputs(const std::optional<HeldInputs>& held);
    HeldInputs tracedHeld_;
    // With someone listening, the flying toggles whenever one of them changes.
    void TraceToggles();
    std::optional<std::tuple<int, std::uint8_t, std::uint8_t>> tracedToggles_;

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
    std::string shownPointerStatus_;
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
    void BuildCarriedPanel(const orv::editing::CarriedLife& carried);
    std::optional<orv::editing::CarriedLife> shownCarried_;
    // The edit menu's items and the title (world folder, unsaved mark) follow the document.
    void RefreshEditState();
    struct EditState {
        bool canUndo = false;
        bool canRedo = false;
        bool canDelete = false;
        bool worldOpen = false;  // the tool tree, its panel, save and the height maps
        std::string title;
        bool operator==(const EditState&) const = default;
    };
    EditState shownEditState_;

    // Autosave while there are unsaved changes (ShellAutosave.cpp): the schedule's step each
    // pass, one piece of the autosave being taken per pass, its end traced.
    void CreateAutosave();
    void AutosaveStep();
    // SIGTERM or SIGHUP: unsaved work is autosaved whole first and kept for the next opening;
    // then the program ends as the answered quit question ends it.
    [[noreturn]] void EndOnSignal();
    void TraceAutosaveResults();

    void Teardown();

    QApplication& app_;
    CommandLine commandLine_;
    const TestSeams seams_;
    // What the end-to-end tests and the benchmarks wait for; the trace seam's file listens.
    Milestones milestones_;
    ShellState state_;
    Settings settings_;
    SettingsFile settingsFile_;
    bool settingsOpen_ = false;
    LanguageTable language_{};
    orv::rules::RulesApi rules_{};
    // The open world: its model, its history and whether it differs from its folder.
    orv::editing::WorldDocument document_;
    std::array<std::int64_t, kChoiceCount> shadowSizeChoices_{};
    std::array<std::int64_t, kChoiceCount> viewDistanceChoices_{};
    PreviewPixmaps previews_;
    orv::input::KeyBindings bindings_;
    ToolSettings toolSettings_{};

    std::unique_ptr<ShellEvents> events_;
    std::unique_ptr<QtTranslations> qtTranslations_;
    std::unique_ptr<orv::input::PlatformInput> input_;
    std::unique_ptr<controls::ControlsGlue> controls_;
    std::unique_ptr<controls::SystemPointer> systemPointer_;
    std::int64_t startBreite_ = 0;  // the window size read at start; look mode recentres in it
    std::int64_t startHoehe_ = 0;
    std::unique_ptr<orv::world::Engine> engine_;
    std::unique_ptr<ViewExposure> viewExposure_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<ViewKeyboard> viewKeyboard_;
    std::unique_ptr<ViewMouse> viewMouse_;
    std::unique_ptr<ViewKeyEvents> viewKeyEvents_;
    std::unique_ptr<SecondaryWindows> windows_;
    std::unique_ptr<GraphicsState> graphics_;
    std::unique_ptr<ToolPanelHost> panels_;
    std::unique_ptr<orv::world::TileStreamer> streamer_;
    std::unique_ptr<orv::editing::OgreEditingEngine> editingEngine_;
    std::unique_ptr<orv::editing::EntityPicker> picker_;
    std::unique_ptr<orv::editing::ObjectEditor> objects_;
    std::unique_ptr<orv::editing::Editor> editor_;  // the tool step; terrain strokes
    std::unique_ptr<WorldOperations> worldOps_;
    std::unique_ptr<HeightMapOperations> heightMaps_;
    std::unique_ptr<orv::world::Autosaver> autosaver_;
    std::unique_ptr<AutosaveSchedule> autosaveSchedule_;
    bool autosaveFailureShown_ = false;
    std::vector<std::string> recentWorlds_;  // newest first
    bool viewNeedsFrame_ = false;
    // A part of the view was uncovered. Behind a dialog that runs its own event loop (a
    // question, the folder requester) the main loop waits, so the view is drawn from that loop.
    void ViewExposed();
    int dispatchDepth_ = 0;
    bool redrawQueued_ = false;
    int editingFrames_ = 0;  // frames of per-frame work since the last world opened
};

}  // namespace orv::app
