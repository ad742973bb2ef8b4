#pragma once

#include <string>
#include <string_view>

namespace orv::app {

// The main window's title: the program's title (language entry 0) alone without a world;
// with one, the world folder's name first, marked with "*" while there are unsaved changes.
std::string MainWindowTitle(std::string_view programTitle, std::string_view worldFolder, bool unsaved);

}  // namespace orv::app
