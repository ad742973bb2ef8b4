// Object editing in the shell: the editor on the scene's cursor node, its boxes at the start of
// every pass, and its failures as the shell reports them.

#include <OGRE/OgreSceneNode.h>
#include <algorithm>
#include <limits>

#include "app/controls/core/CameraFlight.h"
#include "app/core/PointerStatus.h"
#include "app/language/LanguageEntries.h"
#include "app/panels/qt/ToolPanelHost.h"
#include "app/shell/AutosaveRunner.h"
#include "app/shell/CarriedPanel.h"
#include "app/shell/MainWindow.h"
#include "app/shell/MessageBoxes.h"
#include "app/shell/OgreView.h"
#include "world/engine/Engine.h"
#include "app/shell/Scene.h"
#include "app/shell/Shell.h"
#include "app/shell/ViewMouse.h"
#include "app/worldui/qt/WorldOperations.h"
#include "editing/core/ObjectEditor.h"
#include "editing/ogre/Editor.h"
#include "editing/ogre/EntityPick.h"
#include "editing/ogre/OgreEditingEngine.h"
#include "input/platform/PlatformInput.h"
#include "world/ogre/TileStreamer.h"

#include <QCursor>

namespace orv::app {
namespace {

// Each editing problem is turned into the language entry of its message.
int EntryOf(orv::editing::EditingProblem problem) {
    using orv::editing::EditingProblem;
    switch (problem) {
        case EditingProblem::Inconsistency: return lang::kObjectStateImpossible;
        case EditingProblem::BatchFailed: return lang::kStaticGeometryFailed;
        case EditingProblem::UnexpectedTreeMember: return lang::kPickUnknownKind;
        case EditingProblem::NotFound: return lang::kPickNotOnTile;
        case EditingProblem::NoToolEntry: return lang::kPlacementWithoutTool;
    }
    // A value outside the listed problems falls back to the impossible-state entry.
    return lang::kObjectStateImpossible;
}

// The history's bound from the settings, in megabytes; below one, only the newest step is kept.
std::size_t UndoBoundBytes(std::int64_t megabytes) {
    constexpr std::int64_t kMegabyte = 1024 * 1024;
    // The most megabytes whose byte count still fits in an int64, so the multiplication below
    // cannot overflow.
    constexpr std::int64_t kMostMegabytes = std::numeric_limits<std::int64_t>::max() / kMegabyte;
    // Negative settings become 0; 64 gives 64 * 1048576 = 67108864 bytes; anything above the limit
    // is held at the limit.
    return static_cast<std::size_t>(std::clamp<std::int64_t>(megabytes, 0, kMostMegabytes) * kMegabyte);
}

}  // namespace

void Shell::CreateObjectEditor() {
    // The history's bound is set before anything can be edited.
    document_.undo().SetMemoryBound(UndoBoundBytes(settings_.values().RueckgaengigMB));
    editingEngine_ = std::make_unique<orv::editing::OgreEditingEngine>(
        orv::world::EngineScene{engine_->scene(), engine_->physics()}, document_.world(), scene_->cursorNode());
    picker_ = std::make_unique<orv::editing::EntityPicker>(engine_->scene());
    orv::editing::EditingHooks hooks;
    hooks.fatal = [this](orv::editing::EditingProblem problem, const std::string& suffix) {
        // A fatal problem ends the program through CheckOrDie, with the problem's text and the
        // given suffix.
        CheckOrDie(false, Text(EntryOf(problem)) + suffix);
    };
    // The hover finds what the user cannot change (a damaged record): noted, never shown, since
    // it would come back every frame.
    hooks.report = [this](orv::editing::EditingProblem problem, const std::string&) {
        milestones_.HoverReport(EntryOf(problem));
    };
    hooks.message = [this](orv::editing::EditingProblem problem) {
        // A message problem is shown under the error title, and the program goes on.
        ShowMessage(seams_.messages, mainWindow_.get(), Text(lang::kErrorTitle), Text(EntryOf(problem)));
    };
    hooks.trace = [this](const std::string& line) { milestones_.Relay(line); };
    objects_ = std::make_unique<orv::editing::ObjectEditor>(document_, rules_, *editingEngine_, std::move(hooks));
    editor_ = std::make_unique<orv::editing::Editor>(document_, rules_, input_->input(), engine_->physics());
    // The editor gets the object editor, the picker and the cursor node, so its tool step can
    // place, pick and carry objects.
    editor_->SetObjectTools(*objects_, *picker_, scene_->cursorNode());
    // The editor starts in the tool the choice currently holds.
    editor_->EnterTool(tool_.current());
    editor_->ShowBrushOn(engine_->scene());
    streamer_->SetKeepLoaded([this](std::int64_t row, std::int64_t col) {
        // A tile stays loaded while either the object editor or the terrain editor holds it.
        return objects_->HoldsTile(row, col) || editor_->HoldsTile(row, col);
    });
}

void Shell::DestroyObjectEditor() {
    // The editors hear the world closing before they are destroyed.
    if (editor_) editor_->WorldClosing();
    if (objects_) {
        objects_->LeaveTool();
        objects_->WorldClosing();
    }
    // The keep-loaded callback is cleared before the editors are reset, so the streamer never
    // calls into destroyed objects.
    if (streamer_) streamer_->SetKeepLoaded({});
    editor_.reset();
    objects_.reset();
    picker_.reset();
    editingEngine_.reset();
}

void Shell::UndoEdit(bool redo) {
    // Undo and redo need the object editor; without it nothing happens.
    if (!objects_) return;
    // Tiles may have streamed out since the tool step: their buffers are gone.
    if (editor_) editor_->terrain().Sync();
    // A stroke still held is finished first: it is the newest step.
    EndStroke();
    // The label is read before the step is undone, since the history's next command changes
    // afterwards.
    const orv::editing::Command* command = redo ? document_.undo().NextRedo() : document_.undo().NextUndo();
    const std::string label = command ? command->Label() : std::string();
    // The milestone is reported only when the undo or redo really took a step.
    if (redo ? objects_->Redo() : objects_->Undo()) milestones_.StepUndone(redo, label);
    EditStateChanged();
}

void Shell::DeleteObjects(bool byKey) {
    // Deleting acts only with the selection tool.
    if (!objects_ || !tool_.Selecting()) return;
    // When nothing carried was deleted, only the key deletes what is under the pointer; the menu
    // item deletes nothing more.
    if (!objects_->DeleteCarried() && byKey) objects_->DeleteUnderPointer();
    RefreshSelectionPanel();
    EditStateChanged();
}

void Shell::RefreshSelectionPanel() {
    if (!objects_ || !panels_ || !tool_.Selecting()) return;
    // The panel is rebuilt only when the carried values differ from those shown.
    if (carriedPanel_->Differs(objects_->CarriedLifeValues())) BuildToolPanel();
}

void Shell::EditStateChanged() {
    // Until both the presenter and the object editor exist, changes are not shown.
    if (!editState_ || !objects_) return;
    EditFacts facts;
    facts.spielZustand = mode_.spielZustand();
    facts.selectionTool = tool_.Selecting();
    facts.carrying = objects_->auswahlModus();
    facts.canUndo = document_.CanUndo();
    facts.canRedo = document_.CanRedo();
    facts.modified = document_.Modified();
    facts.folder = document_.folder();
    editState_->Changed(facts);
}

void Shell::DocumentChanged() {
    // The autosave hears of the change before the title and menu follow.
    if (autosave_) autosave_->DocumentChanged();
    EditStateChanged();
}

void Shell::ClearBoxLines() {
    if (objects_) objects_->ClearBoxLines();
}

void Shell::DrawSelectionBoxes() {
    // Boxes are drawn only while something is selected.
    if (objects_ && !objects_->selection().empty()) objects_->DrawSelectionBoxes();
}

void Shell::BeginToolFrame() {
    orv::editing::ToolFrame frame;
    // Without world operations the frame has no camera.
    frame.camera = worldOps_ ? worldOps_->camera() : nullptr;
    // The pointer in the client area's logical pixels; the view scales them to device pixels.
    QWidget* client = mainWindow_->client();
    const QPoint pointer = client->mapFromGlobal(QCursor::pos());
    // A menu, a dialog or another window over the view takes the pointer from the tools.
    const bool inside = client->rect().contains(pointer) && viewMouse_->PointerReachesView();
    // Outside, both coordinates are -1.
    frame.clientX = inside ? pointer.x() : -1;
    frame.clientY = inside ? pointer.y() : -1;
    frame.breite = settings_.values().Breite;
    frame.hoehe = settings_.values().Hoehe;
    frame.devicePixelRatio = mainWindow_->view()->devicePixelRatioF();
    frame.actionPressed = flight_->actionPressed();
    editor_->BeginFrame(frame);
}

void Shell::ShowPointerStatus() {
    std::optional<PointerPosition> at;
    // Without the tools acting or a terrain hit, an empty position goes to the status line.
    if (flight_->ToolsAct())
        if (const std::optional<orv::editing::TerrainHit> hit = editor_->PointerHit())
            at = PointerPosition{hit->row, hit->col, hit->x, hit->z, hit->y};
    pointerStatus_->Show(at);
}

void Shell::ReturnToCentre() {
    EndStroke();
    // The milestone is reported only when the camera was moved back to the centre.
    if (worldOps_->ReturnCameraToCentre()) milestones_.CameraAtCentre();
    EditStateChanged();
}

void Shell::EndToolFrame() {
    // The terrain editor ends its frame before the object editor; then the stroke's trace lines
    // are relayed to the milestones.
    editor_->EndFrame();
    objects_->EndFrame();
    for (const std::string& line : editor_->TakeStrokeTrace()) milestones_.Relay(line);
}

void Shell::EndStroke() {
    // With no editor there is no stroke to end.
    if (!editor_) return;
    editor_->EndStroke();
    for (const std::string& line : editor_->TakeStrokeTrace()) milestones_.Relay(line);
}

}  // namespace orv::app
