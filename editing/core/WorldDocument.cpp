/*
 * Every state change here reaches the listeners once, mostly through the history's change hook.
 */
#include "editing/core/WorldDocument.h"

namespace orv::editing {

WorldDocument::WorldDocument(std::size_t undoBound) : undo_(undoBound) {
    terrain_.SetOwedEdges(&world_.owedEdges);
    undo_.SetOnChange([this] { Notify(); });
}

void WorldDocument::Opened(bool recovered) {
    open_ = true;
    recovered_ = recovered;
    // MarkUnsaved already notifies through that hook, so calling Notify as well would notify
    // twice.
    if (recovered) undo_.MarkUnsaved();  // notifies
    else Notify();
}

void WorldDocument::Saved() {
    recovered_ = false;
    undo_.SetClean();
}

void WorldDocument::Closed() {
    open_ = false;
    recovered_ = false;
    undo_.Clear();
}

void WorldDocument::Notify() {
    for (const auto& listener : listeners_) listener();
}

}  // namespace orv::editing
