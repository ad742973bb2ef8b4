/*
 * Builds the main window title from the last component of the world folder's path.
 */
#include "app/core/WindowTitle.h"

#include <filesystem>

namespace orv::app {

std::string MainWindowTitle(std::string_view programTitle, std::string_view worldFolder, bool unsaved) {
    if (worldFolder.empty()) return std::string(programTitle);
    std::filesystem::path folder(worldFolder);
    // "Welt/" names the folder "Welt" as well.
    if (!folder.has_filename()) folder = folder.parent_path();
    std::string name = folder.filename().string();
    // A root such as "/" has no file name even after parent_path, so the raw folder text is used.
    // "Welten/Wald" with unsaved changes gives "*Wald - " followed by the program title.
    if (name.empty()) name = std::string(worldFolder);
    return (unsaved ? "*" : "") + name + " - " + std::string(programTitle);
}

}  // namespace orv::app
