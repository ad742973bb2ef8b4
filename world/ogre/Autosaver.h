#pragma once

// Takes the open world's state for an autosave on the main thread, where the model and the
// engine live, and hands it to the writer thread. The records are copied a few tiles a step
// and the terrain of each edited loaded tile in a step of its own, each a plain copy of a few
// milliseconds; formatting, packing and writing never run on the main thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "world/core/Autosave.h"
#include "world/core/TileGrid.h"

namespace orv::world {

class SessionSlot;
class TileStreamer;
class WorldSession;
struct World;

class Autosaver {
public:
    // sessions: where the open world's session lives; the autosave is written inside it.
    Autosaver(const SessionSlot& sessions, World& world);
    ~Autosaver();
    Autosaver(const Autosaver&) = delete;
    Autosaver& operator=(const Autosaver&) = delete;

    // Where the records change, this counts their changes (the undo history's generation): a
    // change while they are being copied, over several steps, starts their copy over.
    void SetRecordsGeneration(std::function<std::uint64_t()> generation) { generation_ = std::move(generation); }

    // Starts taking an autosave: its first piece now, the rest in the steps that follow. Its
    // number; 0 (nothing begun) while one is still being taken or written.
    std::uint64_t Begin();
    // Whether an autosave is being taken or written.
    bool Busy() const;
    // The next step of the autosave being taken; the last hands it to the writer.
    void Step();
    // Takes and writes a whole autosave on this thread (the program is about to end). False
    // with the reason when anything failed.
    bool SaveNow(std::string* error);
    // Drops an autosave being taken and waits for the writer: before anything else touches
    // the session folder.
    void Abandon();
    // Removes the autosave from the session (after a save, which made it stale).
    void Discard();

    struct Finished {
        std::uint64_t number = 0;  // counts the autosaves of the run, from 1
        bool ok = false;
        std::string error;
    };
    // An autosave finished since the last call (written or failed).
    std::optional<Finished> TakeFinished();

private:
    // The terrain of one loaded, edited tile into the snapshot; false with the reason.
    bool TakeTile(TileIndex tile, AutosaveSnapshot& snapshot, std::string* error);
    // The records of one tile into the snapshot; how many.
    std::int64_t TakeRecords(std::int64_t row, std::int64_t col, AutosaveSnapshot& snapshot) const;
    // The records of the next tiles, at least `budget` of them unless the grid ends first.
    void TakeRecordsSlice(std::int64_t budget);
    std::vector<TileIndex> EditedLoadedTiles() const;

    const SessionSlot& sessions_;
    World& world_;
    AutosaveWriter writer_;
    bool taking_ = false;
    bool takingRecords_ = false;
    std::int64_t nextRecordTile_ = 0;  // row * tiles per side + col
    std::function<std::uint64_t()> generation_;
    std::uint64_t recordsGeneration_ = 0;
    AutosaveSnapshot snapshot_;
    std::vector<TileIndex> tiles_;  // still to take
    std::string takeError_;
    std::uint64_t number_ = 0;       // autosaves begun
    std::uint64_t writerSeen_ = 0;   // writer results already reported
    std::optional<Finished> finished_;
};

// Recovering an autosave: turns its terrains into the session's tile files, where the tiles
// load from (about a second a tile), and owes its owed edge heights to their tiles again. Called once the world folder is open with its session
// kept, before any tile loads; `step` after each tile (a progress window). The tiles that
// failed, one line each; such a tile keeps what the session or the world folder held.
std::vector<std::string> RecoverAutosavedTerrains(TileStreamer& streamer, WorldSession& session,
                                                  const std::function<void()>& step = {});

}  // namespace orv::world
