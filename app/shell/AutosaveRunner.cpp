/*
 * Drives an Autosaver from the shell's main loop. Document changes feed the AutosaveSchedule with
 * the time, the modified flag and the undo generation. Step reports the autosaves that ended,
 * advances a running one by a piece, or begins one when the schedule says it is due. The undo
 * history's generation serves both as the schedule's change count and as the Autosaver's records
 * generation.
 */
#include "app/shell/AutosaveRunner.h"

#include <chrono>
#include <optional>

#include "editing/core/WorldDocument.h"
#include "world/ogre/Autosaver.h"

namespace orv::app {
namespace {

std::int64_t NowMillis() {
    // A steady clock, so changing the wall clock does not move the schedule; only differences
    // between readings matter.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

AutosaveRunner::AutosaveRunner(orv::editing::WorldDocument& document, AutosaveSchedule schedule,
                               const Milestones& milestones, AutosaveHooks hooks)
    : document_(document),
      milestones_(milestones),
      hooks_(std::move(hooks)),
      schedule_(schedule),
      autosaver_(std::make_unique<orv::world::Autosaver>(document.sessions(), document.world())) {
    // Every change of the records is a step of the undo history.
    autosaver_->SetRecordsGeneration([this] { return document_.undo().Generation(); });
}

AutosaveRunner::~AutosaveRunner() = default;

void AutosaveRunner::DocumentChanged() {
    schedule_.Changed(NowMillis(), document_.Modified(), document_.undo().Generation());
}

void AutosaveRunner::Step(bool worldOpen) {
    // Ended autosaves are reported before anything else, so their results come out even on a pass
    // that begins a new one.
    TellFinished();
    if (autosaver_->Busy()) {
        // While one is running, no new one can begin; this pass only advances it.
        autosaver_->Step();
        return;
    }
    if (!worldOpen || !schedule_.Due(NowMillis())) return;
    // The schedule records the generation taken before Begin, whether or not Begin starts
    // anything.
    schedule_.Taken(document_.undo().Generation());
    // A zero number from Begin means nothing was begun; the terrain trace and the milestone follow
    // only a started autosave.
    if (const std::uint64_t number = autosaver_->Begin()) {
        if (hooks_.traceTerrain) hooks_.traceTerrain();
        milestones_.AutosaveBegun(number);
    }
}

void AutosaveRunner::Settled() { schedule_.Settled(document_.undo().Generation()); }

void AutosaveRunner::Abandon() { autosaver_->Abandon(); }

void AutosaveRunner::Saved() {
    // The session's autosave is dropped before the schedule learns that the current state needs
    // none.
    autosaver_->Discard();
    Settled();
}

void AutosaveRunner::SaveBeforeEnd() {
    if (hooks_.traceTerrain) hooks_.traceTerrain();
    autosaver_->SaveNow(nullptr);
    // Set before reporting, so a failure of this last save becomes a milestone but opens no
    // message.
    failureShown_ = true;
    TellFinished();
}

void AutosaveRunner::TellFinished() {
    // Drains every finished autosave. Each success becomes a milestone; each failure does too, but
    // only the first failure in the runner's life reaches showFailure.
    while (std::optional<orv::world::Autosaver::Finished> finished = autosaver_->TakeFinished()) {
        if (finished->ok) {
            milestones_.AutosaveWritten(finished->number);
            continue;
        }
        milestones_.AutosaveFailed(finished->number);
        if (failureShown_) continue;
        failureShown_ = true;
        if (hooks_.showFailure) hooks_.showFailure(finished->error);
    }
}

}  // namespace orv::app
