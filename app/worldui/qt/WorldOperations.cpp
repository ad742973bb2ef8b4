/*
 * Creates, opens, saves and clears the editor's world. NewWorld asks for a size and a folder,
 * confirms replacing what is there, and checks that the folder is writable and has room before
 * letting the open world go. BuildNewWorld then writes the size file, every tile and the empty
 * object and tree files, and every failure path hands back to NewWorldRun's Undo. OpenFolder reads
 * the size file, and LoadWorld loads the records, with an optional autosave recovery. Both end in
 * SetupCamera, which tells the mode and the hooks. The progress text, value and maximum are shared
 * state, mirrored to hooks_.progressed, and ReleaseWorld is the common way out after a failure.
 */
#include "app/worldui/qt/WorldOperations.h"

#include <Terrain/OgreTerrainGroup.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <vector>

#include "app/worldui/core/WorldProgress.h"
#include "app/worldui/core/WorldFolderContents.h"
#include "app/worldui/core/WorldUiTexts.h"
#include "app/worldui/qt/FolderRequester.h"
#include "app/worldui/core/NewWorldRun.h"
#include "app/worldui/qt/ProgressWindow.h"
#include "app/worldui/qt/WorldSizeWindow.h"
#include "world/core/Autosave.h"
#include "world/core/FileIo.h"
#include "world/core/TerrainFileName.h"
#include "world/core/WorldSession.h"
#include "world/core/WorldStorage.h"
#include "world/ogre/Autosaver.h"
#include "world/ogre/NewWorldTiles.h"
#include "world/ogre/TileEntities.h"
#include "world/ogre/TileStreamer.h"
#include "world/ogre/TileTerrain.h"

namespace orv::app {
namespace {

namespace fs = std::filesystem;

// One message detail of several lines.
std::string JoinedLines(const std::vector<std::string>& lines) {
    // Lines joined by newlines: {"a", "b"} gives "a\nb", and no lines give "".
    std::string joined;
    for (const std::string& line : lines) joined += (joined.empty() ? "" : "\n") + line;
    return joined;
}

}  // namespace

// The world, streamer, sessions and mode are held by reference and must outlive this object.
WorldOperations::WorldOperations(QWidget* mainWindow, const LanguageTable& texts, std::int64_t sprache,
                                 world::World& world, world::TileStreamer& streamer, world::SessionSlot& sessions,
                                 WorldUiScene scene, EditorMode& mode, WorldUiHooks hooks)
    : mainWindow_(mainWindow), texts_(texts), sprache_(sprache), world_(world), streamer_(streamer),
      sessions_(sessions), scene_(std::move(scene)), mode_(mode), hooks_(std::move(hooks)) {}

WorldOperations::~WorldOperations() = default;

void WorldOperations::Message(std::string_view text) const {
    // Without the hook a message is dropped. Every message uses the error title.
    if (hooks_.showMessage) hooks_.showMessage(Text(lang::kErrorTitle), text);
}

std::string WorldOperations::AskFolder(int titleEntry) const {
    // The hook, when set, replaces the requester. Only the new-world title lets the user name a
    // folder that does not exist yet.
    if (hooks_.askFolder) return hooks_.askFolder(Text(titleEntry));
    const FolderChoice choice =
        titleEntry == lang::kNewWorldRequesterTitle ? FolderChoice::ExistingOrNew : FolderChoice::Existing;
    return AskWorldFolder(mainWindow_, Text(titleEntry), requesterStart_, choice);
}

// ---------------------------------------------------------------------------------------------
// New world

bool WorldOperations::NewWorld() {
    std::optional<std::int64_t> size;
    {
        // The size window is destroyed at the end of this block, before the folder requester
        // opens.
        WorldSizeWindow window(mainWindow_, texts_);
        size = window.Run([this](const WorldSize&) { Message(WorldSizeMessage(texts_)); }, hooks_.discardEvents);
    }
    if (!size) return false;

    // A cancelled requester leaves everything as it is, the open world's folder included.
    const std::string folder = AskFolder(lang::kNewWorldRequesterTitle);
    if (folder.empty()) return false;

    // Nothing is written among other files or over an old world without the user's word.
    const WorldFolderContents contents = ReadWorldFolderContents(folder);
    // A folder with anything in it needs a yes. A missing askYesNo hook counts as no.
    if (!contents.empty() &&
        !(hooks_.askYesNo && hooks_.askYesNo(Text(lang::kQuestionTitle), ReplaceFolderQuestion(sprache_, folder, contents))))
        return false;

    // Each step is reported to run: the folder made, the old world set aside, the size file and
    // every tile file. Undo is called on every failing path, and Finish only after success.
    NewWorldRun run(folder);
    std::string error;
    if (!run.CreateFolder(&error)) {
        Message(NewWorldFailedMessage(sprache_, error));
        return false;
    }
    // Refuse before the open world is released, so the user keeps it.
    if (const std::string unwritable = world::CheckFolderWritable(folder); !unwritable.empty()) {
        run.Undo();
        Message(NewWorldFailedMessage(sprache_, unwritable));
        return false;
    }
    const world::DiskSpaceCheck space = world::CheckDiskSpaceForNewWorld(folder, *size);
    // A check that itself failed, with an error, does not stop the build. Only a measured
    // shortfall does.
    if (!space.enough && space.error.empty()) {
        run.Undo();
        Message(DiskSpaceMessage(sprache_, space.needed, space.available));
        return false;
    }

    // Read before anything is cleared, because SetupCamera enables the world controls only when no
    // world was open before.
    const std::int64_t modeBefore = mode_.spielZustand();
    if (BuildNewWorld(run, folder, *size, modeBefore, contents.worldEntries, &error)) {
        run.Finish();
        return true;
    }
    // An empty error marks a cancel, and Cancel has already released the world and undone the run.
    // A real failure is cleaned up here, progress window first.
    if (error.empty()) return false;  // cancelled: already undone
    CloseProgress();
    ReleaseWorld();
    run.Undo();
    Message(NewWorldFailedMessage(sprache_, error));
    return false;
}

bool WorldOperations::BuildNewWorld(NewWorldRun& run, const std::string& folder, std::int64_t n,
                                    std::int64_t modeBefore, const std::vector<std::string>& oldWorld,
                                    std::string* error) {
    try {
        // Any exception on the way becomes the error text for NewWorld. A false return with an
        // error leaves the cleanup to NewWorld.
        ClearWorld();
        OpenProgress(NewWorldProgressMaximum(n), Text(lang::kNewWorldProgressStart));
        // After the open world let go of its files: the folder may be its own.
        if (!run.SetAside(oldWorld, error)) return false;

        run.NoteSizeFile();
        if (!world::WriteSizeFile(folder, n, error)) return false;
        Progress(kNewWorldSizeFileSteps);

        world_.worldFolder = folder;
        streamer_.OpenWorldFolder();
        world::NewWorldTiles tiles(streamer_);
        // Progress counts the size file's steps, then one step per tile. With n = 3, row 1 col 2
        // is tile 6 of 9.
        std::int64_t value = kNewWorldSizeFileSteps;
        for (std::int64_t row = 0; row < n; ++row) {
            for (std::int64_t col = 0; col < n; ++col) {
                ProgressText(TileProgressText(texts_, sprache_, row * n + col + 1, n * n));
                // Only tiles for which Write reports true are noted as created, so Undo removes
                // just those.
                if (tiles.Write(row, col)) run.NoteCreated(tiles.FileOf(row, col));
                Progress(++value);
                Drain();
                // Drain has handled any close click just before, so a cancel is seen after the
                // tile that was being written.
                if (CancelRequested()) return Cancel(run, error);
            }
        }

        for (const char* name : {world::ObjectsFileName, world::TreesFileName}) {
            // The objects and trees files are written empty and atomically. There is no cancel
            // check between them.
            if (!world::WriteFileAtomically(fs::path(folder) / name, "", error)) return false;
            value += kNewWorldTextFileSteps;
            Progress(value);
            Drain();
        }

        ProgressText(Text(lang::kWorldProgressDone));
        if (!world_.grid.Resize(n)) {
            *error = "world size " + std::to_string(n);
            return false;
        }
        // A fresh look at the folder, which now holds every tile's file.
        streamer_.OpenWorldFolder();
        SetupCamera(modeBefore, false);
        Progress(value + kWorldCameraSteps);
        CloseProgress();
        ShowTileProblems();
        return true;
    } catch (const std::exception& failure) {
        *error = failure.what();
        return false;
    }
}

// Without a progress window there is nothing to cancel.
bool WorldOperations::CancelRequested() const { return progress_ && progress_->CloseRequested(); }

bool WorldOperations::Cancel(NewWorldRun& run, std::string* error) {
    CloseProgress();
    ReleaseWorld();
    run.Undo();
    // The cleared error tells NewWorld that this was a cancel and not a failure.
    error->clear();
    return false;
}

// ---------------------------------------------------------------------------------------------
// Open world

bool WorldOperations::OpenWorld() {
    // A cancelled requester returns false and leaves the open world as it is.
    const std::string folder = AskFolder(lang::kOpenWorldRequesterTitle);
    if (folder.empty()) return false;
    return OpenFolder(folder);
}

bool WorldOperations::OpenWorldFolder(const std::string& folder) {
    if (folder.empty()) return false;
    return OpenFolder(folder);
}

bool WorldOperations::OpenFolder(const std::string& folder) {
    const std::int64_t modeBefore = mode_.spielZustand();
    const world::SizeFileResult size = world::ReadSizeFile(folder);
    if (size.status != world::SizeFileStatus::Ok) {
        // The user chose to leave the open world; it goes whole rather than staying loaded
        // behind a mode that says there is none.
        Message(Text(lang::kWorldSizeFileUnreadable));
        ReleaseWorld();
        return false;
    }

    std::string error;
    if (LoadWorld(folder, size.tilesPerSide, modeBefore, &error)) return true;
    CloseProgress();
    ReleaseWorld();
    Message(OpenWorldFailedMessage(sprache_, error));
    return false;
}

bool WorldOperations::LoadWorld(const std::string& folder, std::int64_t n, std::int64_t modeBefore,
                                std::string* error) {
    try {
        // Unlike a new world, the progress window opens before the old world is cleared.
        OpenProgress(OpenWorldProgressMaximum(n), Text(lang::kOpenWorldProgressTrees));
        ClearWorld();

        // The bar is split into a share for the trees file, one for the objects file, then the
        // camera steps. treesDone jumps to share and raises limit, so the object markers fill the
        // second share.
        const std::int64_t share = OpenWorldFileSteps(n);
        ProgressTrack track(OpenWorldProgressMaximum(n));
        std::int64_t limit = share;  // markers of the file being read stay inside its share
        world::OpenProgress progress;
        progress.marker = [&] {
            track.Advance(1, limit);
            Progress(track.value());
            Drain();
        };
        progress.treesDone = [&](std::int64_t) {
            track.AdvanceTo(share, share);
            Progress(track.value());
            ProgressText(Text(lang::kOpenWorldProgressObjects));
            limit = 2 * share;
        };
        progress.objectsDone = [&](std::int64_t) {
            track.AdvanceTo(2 * share, 2 * share);
            Progress(track.value());
            ProgressText(Text(lang::kWorldProgressDone));
        };
        // Asked before anything removes the session folder: its autosave is the work of a run
        // that did not end normally (a normal end removes the session).
        const world::WorldSession left(folder);
        // Recovery needs both an autosave and a yes from askRecover. A missing hook counts as no.
        const bool recover = world::HasAutosave(left.folder()) && hooks_.askRecover && hooks_.askRecover();
        if (recover && !world::CompleteInterruptedSave(folder, error)) return false;
        world::OpenCounts counts;
        // With recovery the records come from the session's autosave folder, otherwise from the
        // world folder itself.
        if (!world::LoadWorldFiles(world_, recover ? world::AutosaveFolder(left.folder()) : fs::path(folder), n,
                                   progress, nullptr, &counts)) {
            *error = "world size " + std::to_string(n);
            return false;
        }

        world_.worldFolder = folder;
        // Recovered: the autosave's terrain becomes the session's tiles, which load first.
        streamer_.OpenWorldFolder(recover);
        // Problems found while recovering are collected and shown only after the progress window
        // has closed.
        const std::string recoveryProblems =
            recover ? JoinedLines(world::RecoverAutosavedTerrains(streamer_, *sessions_.get(), [this] { Drain(); }))
                    : std::string();
        SetupCamera(modeBefore, recover);
        track.Advance(kWorldCameraSteps);
        Progress(track.value());
        CloseProgress();
        // Every message comes after CloseProgress, so none opens under the modal progress window.
        ShowOutsideRecords(counts);
        if (!recoveryProblems.empty()) Message(TileProblemsMessage(sprache_, recoveryProblems));
        ShowTileProblems();
        return true;
    } catch (const std::exception& failure) {
        *error = failure.what();
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Camera, save, clear

void WorldOperations::SetupCamera(std::int64_t modeBefore, bool recovered) {
    world::WorldCameraScene setup;
    setup.scene = scene_.scene;
    setup.view = scene_.view;
    // The old camera goes to the set-up, which replaces it.
    setup.previous = camera_;
    setup.viewDistance = scene_.viewDistance;
    setup.skyGroup = scene_.skyGroup;
    camera_ = nullptr;  // replaced (destroyed) by the set-up
    const world::WorldCameraResult result = world::SetupWorldCamera(setup, streamer_);
    camera_ = result.camera;
    mode_.WorldOpened();
    WorldOpened opened;
    opened.camera = result.camera;
    // The world controls are enabled with the first world, also when a secondary window was
    // open at the time.
    opened.enableWorldControls = !WorldIsOpen(modeBefore);
    opened.recovered = recovered;
    if (hooks_.worldOpened) hooks_.worldOpened(opened);
}

bool WorldOperations::ReturnCameraToCentre() {
    // False when there is no camera or no open world.
    if (!camera_ || !mode_.WorldOpen()) return false;
    world::ReturnCameraToCentre(*camera_, streamer_);
    ShowTileProblems();
    return true;
}

bool WorldOperations::SaveWorld() {
    if (!mode_.WorldOpen()) return false;
    std::vector<std::string> failed;
    // The world files are saved even when some tiles failed, and all the problems go into one
    // message.
    if (const std::string tiles = TileProblemLines(texts_, streamer_.SaveLoadedTerrains()); !tiles.empty())
        failed.push_back(tiles);

    std::string error;
    const world::WorldSession* session = sessions_.get();
    // The session's tile file names are passed on; without a session the list is empty.
    if (!world::SaveWorldFiles(world_.grid, world_.worldFolder, &error,
                               session ? session->TileFileNames() : std::vector<std::string>{})) {
        failed.push_back(error);
    }
    if (failed.empty()) return true;
    Message(SaveFailedMessage(sprache_, JoinedLines(failed)));
    return false;
}

void WorldOperations::ClearWorld() {
    // Does nothing when no world is open, and leaves the mode unchanged. The worldClosing hook
    // runs before anything is unloaded.
    if (!mode_.WorldOpen()) return;
    if (hooks_.worldClosing) hooks_.worldClosing();
    streamer_.UnloadAll();  // unsaved terrain edits go with the session
    world::ClearWorldRecords(world_);
    streamer_.CloseWorldFolder();
}

void WorldOperations::ShowOutsideRecords(const world::OpenCounts& counts) {
    // Tiles named by both lists appear once: trees {(1,2)} and objects {(1,2),(3,0)} give two
    // markers. A list that reached MaxOutsideMarkersKept sets more, since further tiles may not
    // have been kept.
    if (counts.trees.skipped + counts.objects.skipped == 0) return;
    std::vector<world::TileIndex> markers = counts.trees.outside;
    for (const world::TileIndex& tile : counts.objects.outside)
        if (std::find(markers.begin(), markers.end(), tile) == markers.end()) markers.push_back(tile);
    const bool more = counts.trees.outside.size() == world::MaxOutsideMarkersKept ||
                      counts.objects.outside.size() == world::MaxOutsideMarkersKept;
    Message(OutsideRecordsMessage(sprache_, world_.tilesPerSide(), counts.trees.skipped, counts.objects.skipped,
                                  markers, more));
}

void WorldOperations::ShowTileProblems() {
    // TakeProblems hands over the streamer's collected problems, and a non-empty list is shown as
    // one message.
    const std::string detail = TileProblemLines(texts_, streamer_.TakeProblems());
    if (!detail.empty()) Message(TileProblemsMessage(sprache_, detail));
}

void WorldOperations::ReleaseWorld() {
    try {
        // Runs whether or not a world is open. Each step after ClearWorld still runs when an
        // earlier one threw.
        ClearWorld();
    } catch (const std::exception&) {
        // A tile that cannot be saved any more is still freed below.
    }
    // A build that failed half way may have left a terrain on a tile not yet marked loaded.
    for (world::WorldTile& tile : world_.grid.cells())
        if (tile.terrain && tile.state == world::Unloaded) tile.state = world::Loaded;
    try {
        streamer_.UnloadAll();
    } catch (const std::exception&) {
    }
    world::ClearWorldRecords(world_);
    streamer_.CloseWorldFolder();
    world_.grid.Reset();
    // The mode is told only at the end, once grid, records and folder are gone.
    mode_.WorldReleased();
}

// ---------------------------------------------------------------------------------------------
// Progress window

void WorldOperations::OpenProgress(std::int64_t maximum, std::string_view text) {
    // Replaces any earlier window and starts again at 0, with the given text, shown before the
    // first step.
    progress_ = std::make_unique<ProgressWindow>(mainWindow_);
    progressMaximum_ = maximum;
    progressValue_ = 0;
    progress_->SetRange(maximum);
    progress_->SetValue(0);
    ProgressText(text);
    progress_->ShowNow(hooks_.discardEvents);
}

void WorldOperations::Progress(std::int64_t value) {
    // Value and text are recorded and passed to the hook even when no window is open.
    progressValue_ = value;
    if (progress_) progress_->SetValue(value);
    if (hooks_.progressed) hooks_.progressed(progressText_, progressValue_, progressMaximum_);
}

void WorldOperations::ProgressText(std::string_view text) {
    progressText_ = text;
    if (progress_) progress_->SetText(text);
    if (hooks_.progressed) hooks_.progressed(progressText_, progressValue_, progressMaximum_);
}

void WorldOperations::Drain() {
    // Without a progress window no events are handled here.
    if (progress_) progress_->ActivateAndDrain(hooks_.discardEvents);
}

// After this, Progress and ProgressText still update the hook, but no window.
void WorldOperations::CloseProgress() { progress_.reset(); }

}  // namespace orv::app
