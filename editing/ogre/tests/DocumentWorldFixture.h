#pragma once

// A streamed world that belongs to a document, as the editor's does: its terrain target and
// its history are the document's.

#include "support/WorldFixture.h"

#include "editing/core/WorldDocument.h"

namespace orv::test {

// A base of its own, so that the document exists before the world fixture is given its world.
struct DocumentHolder {
    editing::WorldDocument document;
};

class DocumentWorldFixture : protected DocumentHolder, public WorldFixture {
protected:
    DocumentWorldFixture() : WorldFixture(document.world(), document.sessions()) {}

    editing::UndoStack& undo = document.undo();
};

}  // namespace orv::test
