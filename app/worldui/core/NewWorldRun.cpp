#include "app/worldui/core/NewWorldRun.h"

#include "world/core/FileIo.h"
#include "world/core/WorldStorage.h"

namespace orv::app {

NewWorldRun::NewWorldRun(std::filesystem::path folder) : folder_(std::move(folder)) {}

void NewWorldRun::NoteSizeFile() {
    sizeFileNoted_ = true;
    std::string bytes;
    if (world::ReadWholeFile(folder_ / world::SizeFileName, bytes, nullptr)) sizeFileBefore_ = std::move(bytes);
}

void NewWorldRun::NoteCreated(std::filesystem::path file) { created_.push_back(std::move(file)); }

void NewWorldRun::Undo() {
    std::error_code ignored;
    for (const std::filesystem::path& file : created_) std::filesystem::remove(file, ignored);
    created_.clear();
    if (!sizeFileNoted_) return;
    const std::filesystem::path sizeFile = folder_ / world::SizeFileName;
    if (sizeFileBefore_)
        world::WriteFileAtomically(sizeFile, *sizeFileBefore_, nullptr);
    else
        std::filesystem::remove(sizeFile, ignored);
    world::SyncFolder(folder_);
}

}  // namespace orv::app
