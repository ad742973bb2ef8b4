// Autosave in the shell: taken a piece per pass while there are unsaved changes, written on
// the writer's thread; and the end on SIGTERM or SIGHUP, which keeps unsaved work for the
// next opening.

#include <chrono>
#include <optional>
#include <string>

#include "app/core/Mode.h"
#include "app/shell/MessageBoxes.h"
#include "app/shell/MainWindow.h"
#include "app/shell/Shell.h"
#include "app/language/LanguageEntries.h"
#include "app/worldui/core/WorldUiTexts.h"
#include "editing/core/ObjectEditor.h"
#include "editing/core/UndoStack.h"
#include "world/ogre/Autosaver.h"
#include "world/ogre/TileStreamer.h"

namespace orv::app {
namespace {

std::int64_t NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The tests' seam sets the interval in milliseconds.
AutosaveSchedule ScheduleFor(std::int64_t minutes, std::optional<std::int64_t> seamMillis) {
    return seamMillis ? AutosaveSchedule::Millis(*seamMillis) : AutosaveSchedule(minutes);
}

}  // namespace

void Shell::CreateAutosave() {
    autosaver_ = std::make_unique<orv::world::Autosaver>(*streamer_, document_.world());
    autosaveSchedule_ = std::make_unique<AutosaveSchedule>(ScheduleFor(settings_.AutosicherungMinuten, seams_.autosaveMillis));
    // Every change of the records is a step of the undo history.
    autosaver_->SetRecordsGeneration([this] { return document_.undo().Generation(); });
    // The streamer writes into the session only once no autosave is being written there.
    streamer_->SetSessionGuard([this] {
        if (autosaver_) autosaver_->Abandon();
    });
}

void Shell::AutosaveStep() {
    if (!autosaver_) return;
    TraceAutosaveResults();
    if (autosaver_->Busy()) {
        autosaver_->Step();
        return;
    }
    if (!WorldIsOpen(state_.spielZustand)) return;
    const std::uint64_t generation = document_.undo().Generation();
    if (!autosaveSchedule_->Due(NowMillis(), document_.Modified(), generation)) return;
    autosaveSchedule_->Taken(generation);
    if (const std::uint64_t number = autosaver_->Begin()) {
        // The tests tell the state an autosave holds by the terrain it was taken from.
        TraceTerrainDigests();
        milestones_.AutosaveBegun(number);
    }
}

void Shell::TraceAutosaveResults() {
    while (std::optional<orv::world::Autosaver::Finished> finished = autosaver_->TakeFinished()) {
        if (finished->ok) {
            milestones_.AutosaveWritten(finished->number);
            continue;
        }
        milestones_.AutosaveFailed(finished->number);
        // Once a run: the next autosave tries again, and a full disk would say so every time.
        if (autosaveFailureShown_) continue;
        autosaveFailureShown_ = true;
        ShowMessage(seams_.messages, mainWindow_.get(), Text(lang::kErrorTitle), AutosaveFailedMessage(settings_.Sprache, finished->error));
    }
}

void Shell::EndOnSignal() {
    // A held stroke is finished and counts; what is carried goes back where it was, as saving
    // does, so that the records hold it.
    EndStroke();
    if (objects_ && objects_->auswahlModus()) objects_->CancelSelection();
    if (autosaver_ && document_.Modified()) {
        TraceTerrainDigests();
        autosaver_->SaveNow(nullptr);
        autosaveFailureShown_ = true;  // no box stands in the way of the end
        TraceAutosaveResults();
        streamer_->KeepSessionOnClose();
    }
    // As the answered quit question: the geometry is stored, nothing of the world is.
    SaveWindowGeometry();
    Quit();
}

}  // namespace orv::app
