#pragma once

#include <string>
#include <string_view>

class QWidget;

namespace orv::app {

// The folder requester with an empty start path. The chosen folder as the file system names
// it (its bytes, not display text), or empty when cancelled.
std::string AskWorldFolder(QWidget* parent, std::string_view title);

}  // namespace orv::app
