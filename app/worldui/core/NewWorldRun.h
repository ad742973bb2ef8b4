#pragma once

// The files one run of "new world" made, so that a cancelled run leaves the folder as it found
// it: new files go, the size file it replaced comes back.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orv::app {

class NewWorldRun {
public:
    explicit NewWorldRun(std::filesystem::path folder);

    // Before the size file is written: remembers what it held, if there was one.
    void NoteSizeFile();
    void NoteCreated(std::filesystem::path file);

    // Removes what this run created and puts the size file back as it was.
    void Undo();

private:
    std::filesystem::path folder_;
    std::vector<std::filesystem::path> created_;
    bool sizeFileNoted_ = false;
    std::optional<std::string> sizeFileBefore_;
};

}  // namespace orv::app
