/*
 * Writes the session's autosave and runs it on a thread of its own. The main thread fills an
 * AutosaveSnapshot with TakeAutosaveRecords and hands it to AutosaveWriter::Start. The thread then
 * calls WriteAutosave, which removes the previous mark and stale files, writes each file
 * atomically and writes the mark last, so HasAutosave, which looks only for the mark, never sees a
 * half-written set. DiscardAutosave removes the mark before the rest for the same reason. The
 * writer's flags, folder, snapshot and result are shared with the caller under one mutex.
 */
#include "world/core/Autosave.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <sys/resource.h>
#include <unistd.h>

#include "world/core/FileIo.h"
#include "world/core/TextFormat.h"
#include "world/core/WorldStorage.h"
#include "world/core/WorldText.h"

namespace orv::world {

namespace fs = std::filesystem;

namespace {
constexpr int kWriterNiceness = 10;  // of 19: about a tenth of a core's share against the frame
}  // namespace

void TakeAutosaveRecords(const TileGrid& grid, AutosaveSnapshot& snapshot) {
    // Cleared first, because every tile's lines go into this same vector.
    snapshot.records.clear();
    // Row outer and column inner, which gives the row-then-col order the snapshot promises.
    const int64_t n = grid.tilesPerSide();
    for (int64_t row = 0; row < n; ++row)
        for (int64_t col = 0; col < n; ++col) CopyTileLines(grid, row, col, snapshot.records);
}

std::vector<fs::path> AutosaveTerrainFiles(const fs::path& sessionFolder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // The error_code overloads make a missing folder an empty list instead of an exception; any
    // other error simply ends the listing early.
    for (fs::directory_iterator it(AutosaveFolder(sessionFolder), ec), end; !ec && it != end; it.increment(ec)) {
        TileIndex tile;
        // Only names IsAutosaveTerrainFileName accepts are listed, so the texts, the mark and the
        // owed-edges file stay out; the parsed tile is not used.
        if (IsAutosaveTerrainFileName(it->path().filename().string(), tile)) files.push_back(it->path());
    }
    return files;
}

bool WriteAutosave(const fs::path& sessionFolder, const AutosaveSnapshot& snapshot, std::string* error) {
    const fs::path texts = AutosaveFolder(sessionFolder);
    std::error_code ec;
    // Succeeds when the folder already exists.
    fs::create_directories(texts, ec);
    if (ec) {
        if (error) *error = "cannot create \"" + texts.string() + "\": " + ec.message();
        return false;
    }
    const fs::path mark = texts / AutosaveMarkName;
    // ENOENT is fine: the first autosave of a session has no mark to remove.
    if (::unlink(mark.c_str()) != 0 && errno != ENOENT) {
        if (error) *error = "cannot remove \"" + mark.string() + "\": " + std::strerror(errno);
        return false;
    }
    // A terrain of the previous set whose tile is not in this one would be recovered over the
    // newer file the session got when the tile left the view; its owed edges were paid since.
    std::vector<fs::path> stale = AutosaveTerrainFiles(sessionFolder);
    // The owed-edges file goes too, because it is written only when the new set owes edges, and an
    // old one would outlive the set it belongs to.
    stale.push_back(texts / AutosaveOwedEdgesName);
    for (const fs::path& file : stale) {
        if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
            if (error) *error = "cannot remove \"" + file.string() + "\": " + std::strerror(errno);
            return false;
        }
    }
    // Syncing here makes the removals durable before any new file appears.
    SyncFolder(texts);
    std::string text;
    // One string is reused for both texts and cleared between them.
    WriteTreesText(snapshot.records, text);
    if (!WriteFileAtomically(texts / TreesFileName, text, error)) return false;
    text.clear();
    WriteObjectsText(snapshot.records, text);
    if (!WriteFileAtomically(texts / ObjectsFileName, text, error)) return false;
    for (const AutosaveTerrain& terrain : snapshot.terrains) {
        const fs::path file = texts / AutosaveTerrainFileName(terrain.tile.row, terrain.tile.col);
        if (!WriteFileAtomically(file, AutosaveTerrainBytes(terrain), error)) return false;
    }
    // Nothing owed means no file, which ReadAutosavedOwedEdges reads back as nothing owed.
    if (!snapshot.owedEdges.empty() &&
        !WriteFileAtomically(texts / AutosaveOwedEdgesName, snapshot.owedEdges.Bytes(), error))
        return false;
    // The mark lists the two text names, each followed by LineEnd.
    return WriteFileAtomically(mark, std::string(TreesFileName) + LineEnd + ObjectsFileName + LineEnd, error);
}

bool ReadAutosavedOwedEdges(const fs::path& sessionFolder, OwedEdges& owed, std::string* error) {
    const fs::path file = AutosaveFolder(sessionFolder) / AutosaveOwedEdgesName;
    std::error_code ec;
    // A file that is absent, or whose existence cannot be checked, means nothing is owed: owed is
    // cleared and the call succeeds.
    if (!fs::exists(file, ec)) {
        owed.Clear();
        return true;
    }
    std::string bytes;
    if (!ReadWholeFile(file, bytes, error)) return false;
    if (owed.Read(bytes, error)) return true;
    // Prefixes the file's path to the reason Read gave.
    if (error) *error = "\"" + file.string() + "\": " + *error;
    return false;
}

bool HasAutosave(const fs::path& sessionFolder) {
    std::error_code ec;
    // Only the mark counts, never the texts, since the mark is written last.
    return fs::is_regular_file(AutosaveFolder(sessionFolder) / AutosaveMarkName, ec);
}

void DiscardAutosave(const fs::path& sessionFolder) {
    std::error_code ec;
    // The mark first: texts without it are never offered.
    const fs::path texts = AutosaveFolder(sessionFolder);
    // Each step syncs only when it removed something.
    if (fs::remove(texts / AutosaveMarkName, ec)) SyncFolder(texts);
    // remove_all returns how many entries went; more than zero means the session folder's listing
    // changed.
    if (fs::remove_all(texts, ec) > 0) SyncFolder(sessionFolder);
}

// The thread starts in the initializer, and thread_ is the last member declared, so every member
// Run uses is built first.
AutosaveWriter::AutosaveWriter() : thread_([this] { Run(); }) {}

// Run drains a pending snapshot before it sees stop_, so a write already started never goes
// unfinished.
AutosaveWriter::~AutosaveWriter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so Run cannot miss it between testing its condition and waiting.
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

bool AutosaveWriter::Start(fs::path sessionFolder, AutosaveSnapshot snapshot) {
    {
        std::lock_guard lock(mutex_);
        // Refused while one snapshot waits or is being written. The parameter, already moved in by
        // the caller, is then simply destroyed.
        if (pending_ || busy_) return false;
        folder_ = std::move(sessionFolder);
        snapshot_ = std::move(snapshot);
        pending_ = true;
    }
    // Notified after the lock is released, so the woken thread does not block on it at once.
    wake_.notify_all();
    return true;
}

bool AutosaveWriter::Busy() const {
    std::lock_guard lock(mutex_);
    return pending_ || busy_;
}

void AutosaveWriter::Wait() {
    std::unique_lock lock(mutex_);
    // Woken by Run after each write; returns at once when nothing is pending or under way.
    idle_.wait(lock, [this] { return !pending_ && !busy_; });
}

// A copy, taken under the lock; number stays 0 until the first write finishes.
AutosaveWriter::Result AutosaveWriter::LastResult() const {
    std::lock_guard lock(mutex_);
    return result_;
}

void AutosaveWriter::Run() {
    // Frames come first: on a busy machine the writer takes what the main thread leaves.
    // (Failure leaves it at the process's priority, which is only slower frames.)
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWriterNiceness);
    // The lock is held everywhere except around the write itself.
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || pending_; });
        // When stop_ is set but a snapshot is still pending, the loop writes it before leaving.
        if (!pending_) return;  // stopping with nothing left to write
        // Clearing pending_ and setting busy_ in one locked step means Busy never sees a gap
        // between the two.
        pending_ = false;
        busy_ = true;
        const fs::path folder = std::move(folder_);
        AutosaveSnapshot snapshot = std::move(snapshot_);
        // Unlocked during the write, so Start, Busy and LastResult do not wait on the disk; a
        // Start meanwhile returns false because busy_ is set.
        lock.unlock();
        std::string error;
        const bool ok = WriteAutosave(folder, snapshot, &error);
        lock.lock();
        // The number rises by one per finished write, whether it succeeded or not.
        result_ = {result_.number + 1, ok, std::move(error)};
        busy_ = false;
        idle_.notify_all();
    }
}

}  // namespace orv::world
