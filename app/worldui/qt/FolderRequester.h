#pragma once

#include <string>
#include <string_view>

class QWidget;

namespace orv::app {

enum class FolderChoice {
    Existing,       // a world to open
    ExistingOrNew,  // a new world: a path typed that does not exist yet is taken as it is
};

// The folder requester, starting in startFolder (the home folder when empty or gone). The
// chosen folder as the file system names it (its bytes, not display text), or empty when
// cancelled.
std::string AskWorldFolder(QWidget* parent, std::string_view title, const std::string& startFolder,
                           FolderChoice choice);

}  // namespace orv::app
