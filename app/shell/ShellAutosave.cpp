// Autosave in the shell: the runner on the world's streamer and document; and the end on
// SIGTERM or SIGHUP, which keeps unsaved work for the next opening.

#include <optional>
#include <string>

#include "app/language/LanguageEntries.h"
#include "app/shell/AutosaveRunner.h"
#include "app/shell/MainWindow.h"
#include "app/shell/MessageBoxes.h"
#include "app/shell/Shell.h"
#include "app/worldui/core/WorldUiTexts.h"
#include "editing/core/ObjectEditor.h"
#include "world/ogre/TileStreamer.h"

namespace orv::app {
namespace {

// The tests' seam sets the interval in milliseconds.
AutosaveSchedule ScheduleFor(std::int64_t minutes, std::optional<std::int64_t> seamMillis) {
    return seamMillis ? AutosaveSchedule::Millis(*seamMillis) : AutosaveSchedule(minutes);
}

}  // namespace

void Shell::CreateAutosave() {
    AutosaveHooks hooks;
    hooks.traceTerrain = [this] { TraceTerrainDigests(); };
    hooks.showFailure = [this](const std::string& error) {
        ShowMessage(seams_.messages, mainWindow_.get(), Text(lang::kErrorTitle),
                    AutosaveFailedMessage(settings_.values().Sprache, error));
    };
    autosave_ = std::make_unique<AutosaveRunner>(
        document_, ScheduleFor(settings_.values().AutosicherungMinuten, seams_.autosaveMillis), milestones_,
        std::move(hooks));
    // The streamer writes into the session only once no autosave is being written there.
    streamer_->SetSessionGuard([this] {
        if (autosave_) autosave_->Abandon();
    });
}

void Shell::EndOnSignal() {
    // A held stroke is finished and counts; what is carried goes back where it was, as saving
    // does, so that the records hold it.
    EndStroke();
    if (objects_ && objects_->auswahlModus()) objects_->CancelSelection();
    if (autosave_ && document_.Modified()) {
        autosave_->SaveBeforeEnd();
        streamer_->KeepSessionOnClose();
    }
    // As the answered quit question: the geometry is stored, nothing of the world is.
    SaveWindowGeometry();
    Quit();
}

}  // namespace orv::app
