/*
 * Loads a world's text files into the tile grid and saves them back with a commit-mark scheme,
 * plus helpers for checking and creating a new world folder. Opening reads the size file, then
 * reads the trees text and then the objects text through one shared reader position. Saving writes
 * both texts to temporary files and then writes a mark listing what must move. It renames every
 * listed file into place and removes the mark last. Any save or open first finishes an interrupted
 * save, and the read-only paths read a pending mark's files in place of the old ones.
 */
#include "world/core/WorldStorage.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <system_error>
#include <vector>
#include <unistd.h>

#include "world/core/FileIo.h"
#include "world/core/TerrainFileName.h"
#include "world/core/TextFormat.h"
#include "world/core/WorldSession.h"

namespace orv::world {

namespace fs = std::filesystem;

namespace {

// Reads the first bytes only: a size file is one short line, whatever else lies there.
bool ReadFileStart(const fs::path& file, std::string& content, std::string* error) {
    // One read of at most 256 bytes is enough, because only the first line is used; a short read
    // simply leaves the rest unread, and EINTR is retried.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot open \"" + file.string() + "\": " + std::strerror(errno);
        return false;
    }
    char buffer[256];
    ssize_t got;
    do {
        got = ::read(fd, buffer, sizeof buffer);
    } while (got < 0 && errno == EINTR);
    // errno is saved before close, which may overwrite it, so the read error reported is the
    // read's own.
    const int e = errno;
    ::close(fd);
    if (got < 0) {
        if (error) *error = "cannot read \"" + file.string() + "\": " + std::strerror(e);
        return false;
    }
    // An empty file gives empty content, which later scans as no number and so reads as
    // Unreadable.
    content.assign(buffer, static_cast<size_t>(got));
    return true;
}

// Reads `file` of the folder; problems name it as `name`.
void ReadTextFile(const fs::path& folder, const char* file, const char* name, std::string& text,
                  ProblemList* problems) {
    std::string error;
    if (!ReadWholeFile(folder / file, text, &error) && problems) {
        problems->push_back({name, 0, error + " (read as empty)"});
    }
}

}  // namespace

SizeFileResult ReadSizeFile(const fs::path& folder) {
    SizeFileResult result;
    std::string content;
    // Open and read failures both map to Missing, with ReadFileStart's message kept in detail.
    if (!ReadFileStart(folder / SizeFileName, content, &result.detail)) {
        result.status = SizeFileStatus::Missing;
        return result;
    }
    std::string_view firstLine = content;
    // With no line end, find_first_of gives npos and the whole content is kept; "12\r\n7" gives
    // "12".
    firstLine = firstLine.substr(0, firstLine.find_first_of("\r\n"));
    const Scanned<int64_t> number = ScanInteger(firstLine);
    // Only a leading number is required: "12 tiles" scans 12 with used 2 and is accepted, since
    // the rest of the line is not checked.
    if (number.used == 0) {
        result.status = SizeFileStatus::Unreadable;
        result.detail = "the first line holds no number";
    } else if (!IsOpenableWorldSize(number.value)) {
        result.status = SizeFileStatus::Unreadable;
        result.detail = number.value < 1 ? "size " + std::to_string(number.value) + " is below 1"
                                         : "a grid of " + std::to_string(number.value) + " tiles a side does not fit in memory";
    } else {
        result.status = SizeFileStatus::Ok;
        result.tilesPerSide = number.value;
    }
    return result;
}

OpenCounts LoadWorldTexts(TileGrid& grid, std::string_view treesText, std::string_view objectsText,
                          const OpenProgress& progress, ProblemList* problems) {
    OpenCounts counts;
    ReaderPosition position;
    // One ReaderPosition serves both reads, so object lines that come before the objects file's
    // first marker fall to the last tile the trees file named.
    ReadOptions options{progress.marker, problems, TreesFileName};
    counts.trees = ReadTreesText(treesText, grid, position, options);
    if (progress.treesDone) progress.treesDone(counts.trees.markers);
    // The options are reused, and only the file name changes, so problems from the second read
    // name the objects file.
    options.fileName = ObjectsFileName;
    counts.objects = ReadObjectsText(objectsText, grid, position, options);
    if (progress.objectsDone) progress.objectsDone(counts.objects.markers);
    return counts;
}

bool LoadWorldFiles(World& world, const fs::path& folder, int64_t tilesPerSide, const OpenProgress& progress,
                    ProblemList* problems, OpenCounts* counts) {
    // The size is checked before the folder is touched, so a refused size leaves both the folder
    // and the model as they were.
    if (!IsOpenableWorldSize(tilesPerSide)) return false;
    std::string error;
    // A failed completion is only reported; reading goes on, and ReadWorldFiles then reads the
    // temporaries while the mark is still there.
    if (!CompleteInterruptedSave(folder, &error) && problems) problems->push_back({folder.string(), 0, error});
    return ReadWorldFiles(world, folder, tilesPerSide, progress, problems, counts);
}

bool ReadWorldFiles(World& world, const fs::path& folder, int64_t tilesPerSide, const OpenProgress& progress,
                    ProblemList* problems, OpenCounts* counts) {
    if (!IsOpenableWorldSize(tilesPerSide)) return false;
    if (!world.grid.Resize(tilesPerSide)) return false;
    // A finished temporary file that a commit mark names is the saved one; the mark's
    // completion would rename it over the old file.
    const bool pending = HasInterruptedSave(folder);
    auto read = [&](const char* name, std::string& text) {
        const fs::path temporary = AtomicFileWriter::TemporaryFor(folder / name);
        // The temporary copy is read only when a mark exists and the copy is still there; once a
        // partial completion has renamed it, the final file is already the saved one.
        if (pending && ::access(temporary.c_str(), F_OK) == 0)
            ReadTextFile(temporary.parent_path(), temporary.filename().c_str(), name, text, problems);
        else
            ReadTextFile(folder, name, name, text, problems);
    };
    std::string trees, objects;
    read(TreesFileName, trees);
    read(ObjectsFileName, objects);
    const OpenCounts loaded = LoadWorldTexts(world.grid, trees, objects, progress, problems);
    if (counts) *counts = loaded;
    return true;
}

namespace {

// What a commit mark moves: the finished text files from their temporary files beside them,
// and the session's terrain files from the session folder.
struct Move {
    fs::path from, to;
};

// The two text files are always moved, whatever the mark says; the mark's own lines add only
// session files.
std::vector<Move> MovesOfMark(const fs::path& folder, std::string_view mark) {
    std::vector<Move> moves;
    for (const char* name : {TreesFileName, ObjectsFileName})
        moves.push_back({AtomicFileWriter::TemporaryFor(folder / name), folder / name});
    const std::string sessionPrefix = std::string(SessionFolderName) + "/";
    while (!mark.empty()) {
        const size_t end = mark.find_first_of("\r\n");
        const std::string_view line = mark.substr(0, end);
        // A last line without a line end has end == npos and empties the mark, which ends the
        // loop.
        mark.remove_prefix(end == std::string_view::npos ? mark.size() : end + 1);
        // Lines without the session prefix are skipped, including the two text file names that
        // MarkText writes first.
        if (line.substr(0, sessionPrefix.size()) != sessionPrefix) continue;
        const std::string_view name = line.substr(sessionPrefix.size());
        // Only plain names inside the session folder: the mark never reaches elsewhere.
        if (name.empty() || name.front() == '.' || name.find('/') != std::string_view::npos) continue;
        // For example, the line "<session folder>/x" moves folder/<session folder>/x to folder/x.
        moves.push_back({folder / SessionFolderName / std::string(name), folder / std::string(name)});
    }
    return moves;
}

std::string MarkText(const std::vector<std::string>& sessionFiles) {
    std::string text = std::string(TreesFileName) + LineEnd + ObjectsFileName + LineEnd;
    for (const std::string& name : sessionFiles) text += std::string(SessionFolderName) + "/" + name + LineEnd;
    return text;
}

bool DoMoves(const fs::path& folder, const std::vector<Move>& moves, std::string* error) {
    bool ok = true;
    for (const Move& move : moves) {
        // Skipping sources that are already gone makes a repeated completion harmless after some
        // of its renames are done.
        if (::access(move.from.c_str(), F_OK) != 0) continue;  // already in place
        if (::rename(move.from.c_str(), move.to.c_str()) != 0) {
            // The others still go into place; the mark stays for the next try.
            if (error && ok) *error = "cannot replace \"" + move.to.string() + "\": " + std::strerror(errno);
            ok = false;
        }
    }
    // The session folder is synced before the world folder, so the renames reach the disk before
    // the caller removes the mark.
    SyncFolder(folder / SessionFolderName);
    SyncFolder(folder);
    return ok;
}

}  // namespace

bool HasInterruptedSave(const fs::path& folder) {
    return ::access((folder / SaveCommitMarkName).c_str(), F_OK) == 0;
}

bool CompleteInterruptedSave(const fs::path& folder, std::string* error) {
    const fs::path mark = folder / SaveCommitMarkName;
    if (!HasInterruptedSave(folder)) return true;
    std::string text;
    ReadWholeFile(mark, text, nullptr);  // an unreadable mark still moves the text files
    // If any rename failed, the mark is kept, so the next call retries the moves that remain.
    if (!DoMoves(folder, MovesOfMark(folder, text), error)) return false;
    ::unlink(mark.c_str());
    // The sync makes the mark's removal last, so a crash afterwards does not repeat the moves.
    SyncFolder(folder);
    return true;
}

bool SaveWorldFiles(const TileGrid& grid, const fs::path& folder, std::string* error,
                    const std::vector<std::string>& sessionFiles) {
    // A cut-off earlier save is finished first, so that its mark cannot later adopt the
    // half-written files of this one.
    if (!CompleteInterruptedSave(folder, error)) return false;

    AtomicFileWriter treesFile(folder / TreesFileName);
    AtomicFileWriter objectsFile(folder / ObjectsFileName);
    std::string buffer;
    // Each flusher writes the buffer to its own file and then clears it, so the buffer stays near
    // FlushThreshold however large the grid is.
    auto writeTo = [&](AtomicFileWriter& file) {
        return [&file](std::string& out) {
            const bool ok = file.write(out);
            out.clear();
            return ok;
        };
    };
    if (!treesFile.open(error)) return false;
    const FlushFn flushTrees = writeTo(treesFile);
    // The text writer flushes only once the buffer reaches the threshold; the remaining tail is
    // flushed here after the last tile.
    if (WriteTreesText(grid, buffer, flushTrees)) flushTrees(buffer);
    if (!treesFile.finish(error)) return false;

    if (!objectsFile.open(error)) return false;
    // If the trees writer stopped early, its buffer may still hold text; clearing it keeps that
    // text out of the objects file.
    buffer.clear();
    const FlushFn flushObjects = writeTo(objectsFile);
    if (WriteObjectsText(grid, buffer, flushObjects)) flushObjects(buffer);
    if (!objectsFile.finish(error)) return false;

    // Both files and the session's tiles are complete on disk: from the mark on, they are the
    // saved world.
    const std::string markText = MarkText(sessionFiles);
    // Writing the mark is the commit point: a failure before this leaves the old files in use, and
    // any failure after it is finished by the next save or open.
    if (!WriteFileAtomically(folder / SaveCommitMarkName, markText, error)) return false;
    treesFile.keepTemporary();
    objectsFile.keepTemporary();
    // A failed rename returns false with the mark left in place, so a later
    // CompleteInterruptedSave moves whatever remains.
    if (!DoMoves(folder, MovesOfMark(folder, markText), error)) return false;
    ::unlink((folder / SaveCommitMarkName).c_str());
    SyncFolder(folder);
    return true;
}

std::vector<WorldTileFile> FindWorldTileFiles(const fs::path& folder, int64_t tilesPerSide) {
    std::set<fs::path> waiting;
    // Only sources that still exist go into the waiting set; session files already moved into the
    // folder are found there by the loop below.
    if (HasInterruptedSave(folder)) {
        std::string text;
        ReadWholeFile(folder / SaveCommitMarkName, text, nullptr);
        for (const Move& move : MovesOfMark(folder, text))
            if (::access(move.from.c_str(), F_OK) == 0) waiting.insert(move.from);
    }
    std::vector<WorldTileFile> files;
    std::error_code ec;
    // This checks n × n names one by one, so a 100-tile side costs 10,000 file-system lookups.
    for (int64_t row = 0; row < tilesPerSide; ++row) {
        for (int64_t col = 0; col < tilesPerSide; ++col) {
            const std::string name = TerrainFileName(row, col);
            // A pending session copy takes priority over the file in the world folder.
            if (const fs::path pending = folder / SessionFolderName / name; waiting.count(pending))
                files.push_back({{row, col}, pending});
            else if (fs::is_regular_file(folder / name, ec))
                files.push_back({{row, col}, folder / name});
        }
    }
    return files;
}

std::string SizeFileText(int64_t tilesPerSide) {
    std::string text;
    // For 16 tiles per side this gives "16" followed by LineEnd.
    AppendInteger(text, tilesPerSide);
    text += LineEnd;
    return text;
}

bool WriteSizeFile(const fs::path& folder, int64_t tilesPerSide, std::string* error) {
    return WriteFileAtomically(folder / SizeFileName, SizeFileText(tilesPerSide), error);
}

bool WriteEmptyWorldTexts(const fs::path& folder, std::string* error) {
    // Objects are written first; if they fail, && skips the trees, and error holds the first
    // failure.
    return WriteFileAtomically(folder / ObjectsFileName, "", error) &&
           WriteFileAtomically(folder / TreesFileName, "", error);
}

uint64_t BytesNeededForNewWorld(int64_t tilesPerSide) {
    // Sizes below 1 return 0 before the cast, so a negative size never wraps to a huge unsigned
    // count.
    if (tilesPerSide < 1) return 0;
    const auto tiles = static_cast<uint64_t>(tilesPerSide) * static_cast<uint64_t>(tilesPerSide);
    constexpr uint64_t textFiles = 3 * 4096;  // three small files, a block each at least
    // For 4 tiles per side this is 16 × TerrainFileBytesEstimate + 12288.
    return tiles * TerrainFileBytesEstimate + textFiles;
}

DiskSpaceCheck CheckDiskSpaceForNewWorld(const fs::path& folder, int64_t tilesPerSide) {
    DiskSpaceCheck check;
    check.needed = BytesNeededForNewWorld(tilesPerSide);
    std::error_code ec;
    const fs::space_info space = fs::space(folder, ec);
    // On failure, needed is set, available stays 0, and enough stays false.
    if (ec) {
        check.error = "cannot find the free space of \"" + folder.string() + "\": " + ec.message();
        return check;
    }
    check.available = space.available;
    check.enough = check.available >= check.needed;
    return check;
}

std::string CheckFolderWritable(const fs::path& folder) {
    // The process id in the name keeps two running editors from probing the same file; O_EXCL
    // makes an existing file count as a failure.
    const fs::path probe = folder / (".orvandel-write-check-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return "cannot write into \"" + folder.string() + "\": " + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    // An empty string means the probe was created and removed.
    return {};
}

void ClearWorldRecords(World& world) {
    for (WorldTile& tile : world.grid.cells()) {
        tile.objects.clear();
        tile.trees.clear();
        tile.terrain = nullptr;
        tile.staticGeometry = nullptr;
        tile.body = nullptr;
        tile.state = Unloaded;
    }
    // worldFolder itself is left as it is; only its value is copied.
    world.previousWorldFolder = world.worldFolder;
}

}  // namespace orv::world
