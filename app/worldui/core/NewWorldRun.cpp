/*
 * Records what one new-world run changes in its folder so the run can be either kept or reversed.
 * A run uses CreateFolder or SetAside first, then NoteSizeFile before the size file is written and
 * NoteCreated for each new file, and ends with Finish or Undo. Undo works in reverse: it removes
 * the new files, restores the size file, and moves the set-aside entries back.
 */
#include "app/worldui/core/NewWorldRun.h"

#include "world/core/FileIo.h"
#include "world/core/WorldStorage.h"

namespace orv::app {

namespace fs = std::filesystem;

NewWorldRun::NewWorldRun(fs::path folder) : folder_(std::move(folder)) {}

bool NewWorldRun::CreateFolder(std::string* error) {
    std::error_code failed;
    // A folder that already exists counts as success without setting createdFolder_, so Undo never
    // removes a folder the run found.
    if (fs::exists(folder_, failed)) return true;
    if (!fs::create_directories(folder_, failed)) {
        if (error) *error = "\"" + folder_.string() + "\": " + failed.message();
        return false;
    }
    createdFolder_ = true;
    return true;
}

bool NewWorldRun::SetAside(const std::vector<std::string>& entries, std::string* error) {
    std::error_code failed;
    // A holding folder left by a run that was killed belongs to an older world still.
    fs::remove_all(SetAsideFolder(), failed);
    // The holding folder is made only when the first entry really has to move, so a list of
    // entries that are all gone leaves no holding folder behind.
    bool made = false;
    for (const std::string& name : entries) {
        // symlink_status makes a dangling link count as present, so the link itself is moved
        // instead of being followed.
        if (name == kSetAsideFolderName || !fs::exists(fs::symlink_status(folder_ / name, failed))) continue;
        if (!made && !fs::create_directory(SetAsideFolder(), failed)) {
            if (error) *error = "\"" + SetAsideFolder().string() + "\": " + failed.message();
            return false;
        }
        made = true;
        fs::rename(folder_ / name, SetAsideFolder() / name, failed);
        if (failed) {
            if (error) *error = "\"" + (folder_ / name).string() + "\": " + failed.message();
            return false;
        }
        // Only names that were actually moved are listed; if a later rename fails, the earlier
        // ones stay listed so Undo can still return them.
        setAside_.push_back(name);
    }
    world::SyncFolder(folder_);
    return true;
}

void NewWorldRun::NoteSizeFile() {
    sizeFileNoted_ = true;
    std::string bytes;
    // A missing or unreadable size file leaves sizeFileBefore_ empty, so Undo deletes the new size
    // file instead of writing one back.
    if (world::ReadWholeFile(folder_ / world::SizeFileName, bytes, nullptr)) sizeFileBefore_ = std::move(bytes);
}

void NewWorldRun::NoteCreated(fs::path file) { created_.push_back(std::move(file)); }

void NewWorldRun::Finish() {
    std::error_code ignored;
    // Clearing setAside_ here means a later Undo still removes the created files but has nothing
    // left to restore.
    if (!setAside_.empty()) fs::remove_all(SetAsideFolder(), ignored);
    setAside_.clear();
    world::SyncFolder(folder_);
}

void NewWorldRun::Undo() {
    std::error_code ignored;
    for (const fs::path& file : created_) fs::remove(file, ignored);
    created_.clear();
    if (sizeFileNoted_) {
        const fs::path sizeFile = folder_ / world::SizeFileName;
        if (sizeFileBefore_)
            world::WriteFileAtomically(sizeFile, *sizeFileBefore_, nullptr);
        else
            fs::remove(sizeFile, ignored);
    }
    for (const std::string& name : setAside_) {
        fs::remove_all(folder_ / name, ignored);  // what the new world wrote there
        fs::rename(SetAsideFolder() / name, folder_ / name, ignored);
    }
    // fs::remove only deletes an empty folder, so the holding folder stays whenever an entry could
    // not be renamed back.
    if (!setAside_.empty()) fs::remove(SetAsideFolder(), ignored);
    setAside_.clear();
    world::SyncFolder(folder_);
    // The folder goes only if this run made it and nothing else is in it now.
    if (createdFolder_ && fs::is_empty(folder_, ignored)) fs::remove(folder_, ignored);
}

}  // namespace orv::app
