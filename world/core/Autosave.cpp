#include "world/core/Autosave.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <unistd.h>

#include "world/core/FileIo.h"
#include "world/core/TextFormat.h"
#include "world/core/WorldStorage.h"
#include "world/core/WorldText.h"

namespace orv::world {

namespace fs = std::filesystem;

void TakeAutosaveTexts(const TileGrid& grid, AutosaveSnapshot& snapshot) {
    snapshot.trees.clear();
    snapshot.objects.clear();
    WriteTreesText(grid, snapshot.trees);
    WriteObjectsText(grid, snapshot.objects);
}

bool WriteAutosave(const fs::path& sessionFolder, const AutosaveSnapshot& snapshot, std::string* error) {
    const fs::path texts = AutosaveFolder(sessionFolder);
    std::error_code ec;
    fs::create_directories(texts, ec);
    if (ec) {
        if (error) *error = "cannot create \"" + texts.string() + "\": " + ec.message();
        return false;
    }
    const fs::path mark = texts / AutosaveMarkName;
    if (::unlink(mark.c_str()) != 0 && errno != ENOENT) {
        if (error) *error = "cannot remove \"" + mark.string() + "\": " + std::strerror(errno);
        return false;
    }
    SyncFolder(texts);
    if (!WriteFileAtomically(texts / TreesFileName, snapshot.trees, error)) return false;
    if (!WriteFileAtomically(texts / ObjectsFileName, snapshot.objects, error)) return false;
    for (const auto& [name, bytes] : snapshot.tiles) {
        if (!WriteFileAtomically(sessionFolder / name, bytes, error)) return false;
    }
    return WriteFileAtomically(mark, std::string(TreesFileName) + LineEnd + ObjectsFileName + LineEnd, error);
}

bool HasAutosave(const fs::path& sessionFolder) {
    std::error_code ec;
    return fs::is_regular_file(AutosaveFolder(sessionFolder) / AutosaveMarkName, ec);
}

void DiscardAutosave(const fs::path& sessionFolder) {
    std::error_code ec;
    // The mark first: texts without it are never offered.
    const fs::path texts = AutosaveFolder(sessionFolder);
    if (fs::remove(texts / AutosaveMarkName, ec)) SyncFolder(texts);
    if (fs::remove_all(texts, ec) > 0) SyncFolder(sessionFolder);
}

AutosaveWriter::AutosaveWriter() : thread_([this] { Run(); }) {}

AutosaveWriter::~AutosaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

bool AutosaveWriter::Start(fs::path sessionFolder, AutosaveSnapshot snapshot) {
    {
        std::lock_guard lock(mutex_);
        if (pending_ || busy_) return false;
        folder_ = std::move(sessionFolder);
        snapshot_ = std::move(snapshot);
        pending_ = true;
    }
    wake_.notify_all();
    return true;
}

bool AutosaveWriter::Busy() const {
    std::lock_guard lock(mutex_);
    return pending_ || busy_;
}

void AutosaveWriter::Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !busy_; });
}

AutosaveWriter::Result AutosaveWriter::LastResult() const {
    std::lock_guard lock(mutex_);
    return result_;
}

void AutosaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || pending_; });
        if (!pending_) return;  // stopping with nothing left to write
        pending_ = false;
        busy_ = true;
        const fs::path folder = std::move(folder_);
        const AutosaveSnapshot snapshot = std::move(snapshot_);
        lock.unlock();
        std::string error;
        const bool ok = WriteAutosave(folder, snapshot, &error);
        lock.lock();
        result_ = {result_.number + 1, ok, std::move(error)};
        busy_ = false;
        idle_.notify_all();
    }
}

}  // namespace orv::world
