#pragma once

// Creating, opening, saving and clearing the world from the editor's menu: the size window,
// the folder requester, the progress window, the world files and the tile terrains.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/EditorMode.h"
#include "app/language/LanguageTable.h"
#include "world/core/World.h"
#include "world/core/WorldStorage.h"
#include "world/ogre/WorldCamera.h"

class QWidget;

namespace Ogre {
class Camera;
class RenderTarget;
class SceneManager;
}  // namespace Ogre

namespace orv::world {
class SessionSlot;
class TileStreamer;
}

namespace orv::app {

class NewWorldRun;
class ProgressWindow;

// What opening a world means for the editor's controls.
struct WorldOpened {
    Ogre::Camera* camera = nullptr;
    std::uint8_t pointerMode = pointer::kPointer;
    // No world was open before: enable the tool tree with the selection tool chosen, and the
    // save item.
    bool enableWorldControls = false;
    // Loaded from an autosave the user chose to recover: it differs from its folder, as
    // unsaved changes do.
    bool recovered = false;
};

// What the shell lends to the world operations.
struct WorldUiHooks {
    // A message box under a title (both 8-bit). Required.
    std::function<void(std::string_view title, std::string_view text)> showMessage;
    // The folder requester; the Qt folder dialog when unset.
    std::function<std::string(std::string_view title)> askFolder;
    // A yes/no question under a title (both 8-bit): yes goes on. Unset: no.
    std::function<bool(std::string_view title, std::string_view text)> askYesNo;
    // Drops the window events the editor queued while a world window ran its own loop: they
    // are not meant for the editor's handlers.
    std::function<void()> discardEvents;
    // A world is open: the shell takes the pointer mode, and enables the tool tree and the
    // save item when asked to.
    std::function<void(const WorldOpened&)> worldOpened;
    // The world is about to be cleared: nothing carried or boxed may outlive its tiles.
    std::function<void()> worldClosing;
    // Ends the program with this message (under the error title).
    std::function<void(const std::string& message)> fatal;
    // The world being opened holds an autosave left by a run that did not end normally:
    // whether to recover it. Unset: it is discarded.
    std::function<bool()> askRecover;
    // Every change of the progress window, for whoever wants to follow it.
    std::function<void(std::string_view text, std::int64_t value, std::int64_t maximum)> progressed;
};

struct WorldUiScene {
    Ogre::SceneManager* scene = nullptr;
    Ogre::RenderTarget* view = nullptr;
    std::int64_t viewDistance = world::DefaultViewDistance;
    std::string skyGroup;  // resource group of the sky texture; empty: the default group
};

class WorldOperations {
public:
    // sessions: where the streamer keeps the open world's session.
    WorldOperations(QWidget* mainWindow, const LanguageTable& texts, std::int64_t sprache, world::World& world,
                    world::TileStreamer& streamer, world::SessionSlot& sessions, WorldUiScene scene,
                    EditorMode& mode, WorldUiHooks hooks);
    ~WorldOperations();
    WorldOperations(const WorldOperations&) = delete;
    WorldOperations& operator=(const WorldOperations&) = delete;

    // Asks for the size and the folder, then writes the size file, every tile's terrain file
    // and the two empty text files, and opens the new world. True when a world was created.
    // A folder typed that does not exist is made. A folder that holds anything is used only
    // when the user agrees to what the question names; an old world there is replaced whole.
    // The progress window's close box cancels: the files made so far go, the old world comes
    // back, and no world is open.
    bool NewWorld();
    // Asks for the folder and opens the world in it.
    bool OpenWorld();
    // Opens the world in this folder without asking (the folder given on the command line).
    bool OpenWorldFolder(const std::string& folder);
    // Writes the two text files and the terrain of the edited tiles (the loaded ones and those
    // waiting in the session) into the world folder, all under one commit mark. A tile that
    // fails does not stop the rest; failures are shown together and give false. Does nothing
    // while no world is open.
    bool SaveWorld();
    // Releases the open world's tiles, dropping unsaved edits; with a secondary window open in
    // front of the world (mode 3) as well, since the tiles would otherwise stay loaded with
    // nothing to free them.
    void ClearWorld();
    // Shows, in one message, the tile failures met since the last call. Called after each
    // streaming pass.
    void ShowTileProblems();

    // Where the folder requesters start: the folder holding the last world.
    void SetRequesterStart(std::string folder) { requesterStart_ = std::move(folder); }

    // The camera back to where the open world opened it, above the world's centre. False when
    // no world is open.
    bool ReturnCameraToCentre();
    // Whether a world is being created or loaded: its progress window is open.
    bool InProgress() const { return progress_ != nullptr; }
    // The camera of the open world (replaced with each world), or null.
    Ogre::Camera* camera() const { return camera_; }

private:
    const std::string& Text(int entry) const { return texts_[static_cast<std::size_t>(entry)]; }
    void Message(std::string_view text) const;
    std::string AskFolder(int titleEntry) const;

    bool OpenFolder(const std::string& folder);
    bool BuildNewWorld(NewWorldRun& run, const std::string& folder, std::int64_t tilesPerSide,
                       std::int64_t modeBefore, const std::vector<std::string>& oldWorld, std::string* error);
    // The close box of the progress window stops a new world: the files this run made go.
    bool CancelRequested() const;
    bool Cancel(NewWorldRun& run, std::string* error);
    bool LoadWorld(const std::string& folder, std::int64_t tilesPerSide, std::int64_t modeBefore, std::string* error);
    void SetupCamera(std::int64_t modeBefore, bool recovered);
    // Says how many records the files hold under markers outside the grid, before a save
    // drops them.
    void ShowOutsideRecords(const world::OpenCounts& counts);

    // Back to no world at all: tiles, records, the world's resource group, the grid.
    void ReleaseWorld();

    void OpenProgress(std::int64_t maximum, std::string_view text);
    void Progress(std::int64_t value);
    void ProgressText(std::string_view text);
    void Drain();
    void CloseProgress();

    QWidget* mainWindow_;
    const LanguageTable& texts_;
    std::int64_t sprache_;
    world::World& world_;
    world::TileStreamer& streamer_;
    world::SessionSlot& sessions_;
    WorldUiScene scene_;
    EditorMode& mode_;
    WorldUiHooks hooks_;
    Ogre::Camera* camera_ = nullptr;
    std::string requesterStart_;
    std::unique_ptr<ProgressWindow> progress_;
    std::string progressText_;
    std::int64_t progressValue_ = 0;
    std::int64_t progressMaximum_ = 0;
};

}  // namespace orv::app
