#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "world/core/World.h"
#include "world/core/WorldText.h"

// The file side of creating, opening, saving and clearing a world. The windows, the engine
// and the terrain files stay with the callers: these functions touch only the model and the
// three text files of the world folder.
namespace orv::world {

inline constexpr const char* SizeFileName = "weltGroesse.txt";
inline constexpr const char* TreesFileName = "Baeume.txt";
inline constexpr const char* ObjectsFileName = "Objekte.txt";
// Present in the folder while a save renames its finished files into place.
inline constexpr const char* SaveCommitMarkName = ".Speichern.fertig";

// A size the editor accepts for a new world: 1 .. MaxTilesPerSide.
inline constexpr bool IsAcceptedWorldSize(int64_t n) { return n >= 1 && n <= MaxTilesPerSide; }
// A size of an existing world the editor opens: at least 1, and its grid fits in memory.
inline bool IsOpenableWorldSize(int64_t n) { return GridFitsInMemory(n); }

enum class SizeFileStatus {
    Ok,
    Missing,     // cannot be opened
    Unreadable,  // no number, below 1, or a grid too large for the memory
};

struct SizeFileResult {
    SizeFileStatus status = SizeFileStatus::Missing;
    int64_t tilesPerSide = 0;  // when Ok
    std::string detail;        // why not, for logs and the world tool
};

// Reads the first line of the size file. Touches nothing else.
SizeFileResult ReadSizeFile(const std::filesystem::path& folder);

struct OpenProgress {
    std::function<void()> marker;                      // after each marker line of either file
    std::function<void(int64_t markers)> treesDone;    // the trees file is read
    std::function<void(int64_t markers)> objectsDone;  // the objects file is read
};

struct OpenCounts {
    ReadCounts trees;
    ReadCounts objects;
};

// The reading part of opening: re-creates the grid for `tilesPerSide` (from a size file that
// read Ok, so an openable size) and reads the trees, then the objects, the current tile running on from the one
// file into the other. A text file that cannot be opened reads as empty (reported in
// `problems` when given). Returns false, changing nothing, for a size the editor refuses.
// A save that was cut off after both files were complete is finished first.
bool LoadWorldFiles(World& world, const std::filesystem::path& folder, int64_t tilesPerSide,
                    const OpenProgress& progress = {}, ProblemList* problems = nullptr,
                    OpenCounts* counts = nullptr);

// The same reading without touching the folder: where a cut-off save waits to be finished,
// its finished text files are read in place of the old ones, so the model is the one that
// opening would give.
bool ReadWorldFiles(World& world, const std::filesystem::path& folder, int64_t tilesPerSide,
                    const OpenProgress& progress = {}, ProblemList* problems = nullptr,
                    OpenCounts* counts = nullptr);

// The same from texts already in memory (the fuzz target and the benchmark use this).
OpenCounts LoadWorldTexts(TileGrid& grid, std::string_view treesText, std::string_view objectsText,
                          const OpenProgress& progress = {}, ProblemList* problems = nullptr);

// Writes "Baeume.txt" and "Objekte.txt" of the grid into the folder. Both are written to
// temporary files first; once both are complete on disk a commit mark is written and the two
// are renamed over the old files, together with the session's terrain files named in
// `sessionFiles` (names inside the session folder), which move into the world folder. A failure or a crash before the mark leaves the old pair;
// after it, the next save or open finishes the renames. Either way the two files belong
// together. False with a message in `error` when anything failed. Records of loaded tiles
// must have taken their transforms from their entities before; the size file is not touched.
bool SaveWorldFiles(const TileGrid& grid, const std::filesystem::path& folder, std::string* error,
                    const std::vector<std::string>& sessionFiles = {});

// Finishes a save that was cut off between its commit mark and its renames; does nothing
// otherwise. False with a message when a rename failed.
bool CompleteInterruptedSave(const std::filesystem::path& folder, std::string* error);

// Whether a save was cut off between its commit mark and its renames (opening finishes it).
bool HasInterruptedSave(const std::filesystem::path& folder);

// A tile's terrain file of the world in a folder, where opening the world reads it from.
struct WorldTileFile {
    TileIndex tile;
    std::filesystem::path path;
};
// The tile files of the grid's tiles, in row then column order: where a save cut off after its
// commit mark still has a tile in the session folder, that copy (opening moves it into place).
// Tiles without a file are left out. Touches nothing.
std::vector<WorldTileFile> FindWorldTileFiles(const std::filesystem::path& folder, int64_t tilesPerSide);

// The text of a size file for n tiles per side, and writing it as a new world does.
std::string SizeFileText(int64_t tilesPerSide);
bool WriteSizeFile(const std::filesystem::path& folder, int64_t tilesPerSide, std::string* error);

// The empty trees and objects files of a new world, replacing any that are there.
bool WriteEmptyWorldTexts(const std::filesystem::path& folder, std::string* error);

struct DiskSpaceCheck {
    bool enough = false;
    uint64_t needed = 0;     // bytes a new world of this size writes
    uint64_t available = 0;  // bytes free for us in the folder's file system
    std::string error;       // set when the free space could not be found out
};

// Whether the folder's file system has room for the terrain and text files of a new world
// of n x n tiles (terrain files of TerrainFileBytesEstimate each).
uint64_t BytesNeededForNewWorld(int64_t tilesPerSide);
DiskSpaceCheck CheckDiskSpaceForNewWorld(const std::filesystem::path& folder, int64_t tilesPerSide);

// Whether a file can be created in the folder, found out by creating and removing one; the
// reason when not, empty when it can.
std::string CheckFolderWritable(const std::filesystem::path& folder);

// The model side of clearing a world, after the caller has released every engine object of
// the loaded tiles: every tile Unloaded with null handles and empty lists, and the folder
// remembered as the previous one. tilesPerSide stays until the grid is re-created.
void ClearWorldRecords(World& world);

}  // namespace orv::world
