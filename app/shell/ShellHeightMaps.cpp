// The height map items of the file menu.

#include <OGRE/OgreCamera.h>

#include "app/shell/AutosaveRunner.h"
#include "app/shell/MainWindow.h"
#include "app/shell/MessageBoxes.h"
#include "app/shell/ShellEvents.h"
#include "app/shell/Shell.h"
#include "app/worldui/qt/HeightMapOperations.h"
#include "app/worldui/qt/WorldOperations.h"
#include "editing/ogre/Editor.h"
#include "world/ogre/TileStreamer.h"
#include "world/ogre/TileTerrain.h"

namespace orv::app {

void Shell::RunHeightMap(bool importing) {
    if (!editor_ || !streamer_ || !document_.session() || !worldOps_->camera()) return;
    if (!heightMaps_) {
        HeightMapHooks hooks;
        hooks.showMessage = [this](std::string_view title, std::string_view text) {
            ShowMessage(seams_.messages, mainWindow_.get(), title, text);
        };
        hooks.askYesNo = [this](std::string_view title, std::string_view text) {
            return AskYesNo(seams_.messages, mainWindow_.get(), title, text);
        };
        hooks.discardEvents = [this] { events_->Clear(); };
        hooks.trace = [this](const std::string& line) { milestones_.Relay(line); };
        heightMaps_ = std::make_unique<HeightMapOperations>(mainWindow_.get(), language_, settings_.values(), settings_.file(),
                                                             std::move(hooks));
    }
    // A held stroke is the newest step; tiles on their way in are completed, so that every
    // tile is either in the scene or in its file.
    EndStroke();
    const Ogre::Vector3 at = worldOps_->camera()->getDerivedPosition();
    streamer_->StreamTilesNow(at.x, at.z);
    editor_->terrain().Sync();
    // A tile that never had a file gets the one the engine makes from the default height map.
    const auto build = [this](std::int64_t row, std::int64_t col, std::string& bytes, std::string* error) {
        Ogre::TerrainGroup* group = streamer_->CreateTileTerrain(row, col);
        const bool made = orv::world::TileTerrainBytes(group, bytes, error);
        orv::world::DestroyTileTerrain(group);
        return made;
    };
    const HeightMapWorld world{document_, build};
    if (importing) {
        // An autosave being taken must not copy tiles half imported.
        autosave_->Abandon();
        if (heightMaps_->Import(world)) {
            editor_->terrain().ShowEdits();
            editor_->terrain().RefreshBodies();
            TraceTerrainDigests();
        }
        EditStateChanged();
    } else {
        heightMaps_->Export(world);
    }
    // The keyboard back with the view once the windows of the operation are gone.
    FocusView();
}

}  // namespace orv::app
