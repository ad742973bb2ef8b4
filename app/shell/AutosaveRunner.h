#pragma once

// Autosave while there are unsaved changes: the schedule learns of each change of the document,
// an autosave is begun when it is due and taken a piece per pass, written on the writer's
// thread, and its end told. A failure is shown once a run: the next autosave tries again, and a
// full disk would say so every time.

#include <functional>
#include <memory>
#include <string>

#include "app/core/AutosaveSchedule.h"
#include "app/core/Milestones.h"

namespace orv::world {
class Autosaver;
}  // namespace orv::world
namespace orv::editing {
class WorldDocument;
}

namespace orv::app {

struct AutosaveHooks {
    // The tests tell the state an autosave holds by the terrain it was taken from.
    std::function<void()> traceTerrain;
    // The message for a failed autosave.
    std::function<void(const std::string& error)> showFailure;
};

class AutosaveRunner {
public:
    AutosaveRunner(orv::editing::WorldDocument& document, AutosaveSchedule schedule, const Milestones& milestones,
                   AutosaveHooks hooks);
    ~AutosaveRunner();
    AutosaveRunner(const AutosaveRunner&) = delete;
    AutosaveRunner& operator=(const AutosaveRunner&) = delete;

    // The document changed: an edit, an undo or redo, a save, an open or a close.
    void DocumentChanged();
    // Once a pass: what ended is told, a running autosave takes its next piece, or one is begun
    // when it is due while a world is open.
    void Step(bool worldOpen);
    // What is there now needs no autosave: a world opened.
    void Settled();
    // Saved: what the session's autosave holds is stale, and what is there needs none.
    void Saved();
    // A save or an import comes: an autosave being taken or written is dropped or finished.
    void Abandon();
    // The end on a signal: the unsaved work is written whole now; a failure is told, but no box
    // stands in the way of the end.
    void SaveBeforeEnd();

private:
    void TellFinished();

    orv::editing::WorldDocument& document_;
    const Milestones& milestones_;
    AutosaveHooks hooks_;
    AutosaveSchedule schedule_;
    std::unique_ptr<orv::world::Autosaver> autosaver_;
    bool failureShown_ = false;
};

}  // namespace orv::app
