#pragma once

// The files one run of "new world" made, so that a cancelled run leaves the folder as it found
// it: new files go, the size file it replaced comes back, an old world set aside returns.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orv::app {

// Where the entries of an old world wait, inside its folder, while a new world replaces it.
inline constexpr const char* kSetAsideFolderName = ".Ersetzte Welt";

class NewWorldRun {
public:
    explicit NewWorldRun(std::filesystem::path folder);

    // The folder did not exist: it is made now, and goes again on Undo.
    bool CreateFolder(std::string* error);
    // Moves these entries of the folder (an old world's) out of the way, so that nothing of
    // the old world mixes into the new one. Entries that are gone by now are skipped.
    bool SetAside(const std::vector<std::string>& entries, std::string* error);
    // Before the size file is written: remembers what it held, if there was one.
    void NoteSizeFile();
    void NoteCreated(std::filesystem::path file);

    // The new world is complete: what was set aside is removed.
    void Finish();
    // Removes what this run created, puts the size file back as it was and returns what was
    // set aside.
    void Undo();

private:
    std::filesystem::path SetAsideFolder() const { return folder_ / kSetAsideFolderName; }

    std::filesystem::path folder_;
    bool createdFolder_ = false;
    std::vector<std::string> setAside_;
    std::vector<std::filesystem::path> created_;
    bool sizeFileNoted_ = false;
    std::optional<std::string> sizeFileBefore_;
};

}  // namespace orv::app
