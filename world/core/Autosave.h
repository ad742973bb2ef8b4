#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "world/core/AutosaveTerrain.h"
#include "world/core/OwedEdges.h"
#include "world/core/TileGrid.h"
#include "world/core/WorldText.h"

// An autosave: the open world's state written into the session folder inside the world folder,
// never into the world folder itself, so that a run that ends abnormally costs at most a few
// minutes of work. The two text files, the terrain of the modified loaded tiles (in a raw form
// of our own, turned into tile files when the autosave is recovered), the edge heights owed to
// tiles that were not loaded, and a mark written last
// that says the set is complete go to a folder of their own inside it (never taken for tiles).
namespace orv::world {

inline constexpr const char* AutosaveFolderName = "Autosicherung";
inline constexpr const char* AutosaveMarkName = "Autosicherung.fertig";
// The edge heights owed to tiles that were not loaded, beside the autosaved terrains.
inline constexpr const char* AutosaveOwedEdgesName = "Kanten.Rohform";

// Where the texts and the mark of the session's autosave lie.
inline std::filesystem::path AutosaveFolder(const std::filesystem::path& sessionFolder) {
    return sessionFolder / AutosaveFolderName;
}

// What one autosave writes, copied on the main thread (the model and the engine are its) as
// plain values; the texts are formatted and everything written on another thread.
struct AutosaveSnapshot {
    std::vector<TileLines> records;  // of the tiles that have any, in row, then col order
    std::vector<AutosaveTerrain> terrains;  // of the modified loaded tiles
    OwedEdges owedEdges;
};

// Copies the records of the whole grid into the snapshot.
void TakeAutosaveRecords(const TileGrid& grid, AutosaveSnapshot& snapshot);

// Formats the texts and writes the snapshot into
// the session folder (created when missing): the mark of the previous
// autosave goes first, so a set cut off halfway is never offered for recovery; the terrains
// of the previous one go next; every file is replaced atomically; the mark comes last. False
// with a message when anything failed.
bool WriteAutosave(const std::filesystem::path& sessionFolder, const AutosaveSnapshot& snapshot, std::string* error);

// The edge heights the session's autosave owes tiles (none when it has no record of them).
// False with the reason when the record cannot be read.
bool ReadAutosavedOwedEdges(const std::filesystem::path& sessionFolder, OwedEdges& owed, std::string* error);

// Whether the session folder holds a complete autosave.
bool HasAutosave(const std::filesystem::path& sessionFolder);

// The autosaved terrains of the session, each a file inside AutosaveFolder.
std::vector<std::filesystem::path> AutosaveTerrainFiles(const std::filesystem::path& sessionFolder);

// Removes the autosave's texts, terrains and mark (a save made them stale); the session's
// tiles stay.
void DiscardAutosave(const std::filesystem::path& sessionFolder);

// Writes autosaves on a thread of its own, one at a time. The caller waits (Wait) before it
// touches the session folder itself: saving, discarding, opening another world.
class AutosaveWriter {
public:
    AutosaveWriter();
    ~AutosaveWriter();  // finishes a write under way
    AutosaveWriter(const AutosaveWriter&) = delete;
    AutosaveWriter& operator=(const AutosaveWriter&) = delete;

    // False when a write is still under way (the snapshot is not taken).
    bool Start(std::filesystem::path sessionFolder, AutosaveSnapshot snapshot);
    bool Busy() const;
    // Blocks until no write is under way.
    void Wait();

    struct Result {
        std::uint64_t number = 0;  // counts the finished writes, from 1
        bool ok = false;
        std::string error;
    };
    // The last finished write.
    Result LastResult() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool stop_ = false;
    bool pending_ = false;
    bool busy_ = false;
    std::filesystem::path folder_;
    AutosaveSnapshot snapshot_;
    Result result_;
    std::thread thread_;
};

}  // namespace orv::world
