// Object editing in the shell: the editor on the scene's cursor node, its boxes at the start of
// every pass, and its failures as the shell reports them.

#include <OGRE/OgreSceneNode.h>

#include "app/shell/MainWindow.h"
#include "app/shell/MessageBoxes.h"
#include "app/shell/RenderEngine.h"
#include "app/shell/Scene.h"
#include "app/shell/Shell.h"
#include "editing/core/ObjectEditor.h"
#include "editing/ogre/EntityPick.h"
#include "editing/ogre/OgreEditingEngine.h"
#include "world/ogre/TileStreamer.h"

namespace orv::app {

void Shell::CreateObjectEditor() {
    undo_ = std::make_unique<orv::editing::UndoStack>();
    editingEngine_ = std::make_unique<orv::editing::OgreEditingEngine>(
        orv::world::EngineScene{engine_->scene(), scene_->physics()}, world_, scene_->cursorNode());
    picker_ = std::make_unique<orv::editing::EntityPicker>(engine_->scene());
    orv::editing::EditingHooks hooks;
    hooks.fatal = [this](int entry, const std::string& suffix) { CheckOrDie(false, Text(entry) + suffix); };
    // The hover finds what the user cannot change (a damaged record): noted, never shown, since
    // it would come back every frame.
    hooks.report = [this](int entry, const std::string&) { Trace("hover report " + std::to_string(entry)); };
    hooks.message = [this](int title, int text) { ShowMessage(mainWindow_.get(), Text(title), Text(text)); };
    objects_ = std::make_unique<orv::editing::ObjectEditor>(world_, rules_, *editingEngine_, *undo_, std::move(hooks));
    streamer_->SetKeepLoaded([this](std::int64_t row, std::int64_t col) { return objects_->HoldsTile(row, col); });
}

void Shell::DestroyObjectEditor() {
    if (objects_) {
        objects_->LeaveTool();
        objects_->WorldClosing();
    }
    if (streamer_) streamer_->SetKeepLoaded({});
    objects_.reset();
    picker_.reset();
    editingEngine_.reset();
    undo_.reset();
}

void Shell::ClearBoxLines() {
    if (objects_) objects_->ClearBoxLines();
}

void Shell::DrawSelectionBoxes() {
    if (objects_ && !objects_->selection().empty()) objects_->DrawSelectionBoxes();
}

void Shell::Fensterauswertung(std::int64_t, float, float, float) {}

}  // namespace orv::app
