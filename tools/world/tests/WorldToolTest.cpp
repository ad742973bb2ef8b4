/*
 * Tests the built world tool end to end by running it through a shell pipe and reading its merged
 * output and exit code. Helpers build worlds on disk: a small world in the text files' own form,
 * whole tile files in the engine's chunked layout, and a save cut off after its commit mark.
 * Snapshot records every entry's bytes and change times, so the tests can show that check and
 * stats leave a folder untouched. The rewrite tests compare the tool's output with what the
 * editor's own load and save code writes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <map>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <zlib.h>

#include "WorldToolPath.h"
#include "support/TempDir.h"
#include "world/core/FileIo.h"
#include "world/core/TerrainFileName.h"
#include "world/core/WorldSession.h"
#include "world/core/WorldStorage.h"

namespace orv::tools {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;
namespace fs = std::filesystem;

struct ToolRun {
    // Stays -1 when the pipe cannot be opened or the program did not exit normally, for example
    // when a signal killed it.
    int exit = -1;
    std::string output;  // stdout and stderr together
};

// Runs the built program as a script would.
ToolRun RunTool(const std::string& arguments) {
    // The program path is single-quoted so a path with spaces survives the shell, and 2>&1 sends
    // stderr into the same pipe, so output holds both streams in the order they were written.
    const std::string command = "'" + std::string(ORV_WORLD_TOOL) + "' " + arguments + " 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
    // pclose returns a wait status, not the exit code; WEXITSTATUS means something only when
    // WIFEXITED holds.
    const int status = pclose(pipe);
    run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Quotes a path for the shell in the same way RunTool quotes the program.
std::string Q(const fs::path& p) { return "'" + p.string() + "'"; }

// A whole tile file in the engine's layout (chunks of id, version, length, checksum; the
// heights and the rest compressed), with heights drawn from `seed` so that files differ.
std::string WholeTileFile(unsigned char seed) {
    // The header is 14 bytes: the id at offset 0, the version at 4 and the data length at 6. The
    // last four bytes, the checksum, stay zero. The length counts only the data after the header.
    auto chunk = [](uint32_t id, uint16_t version, const std::string& data) {
        std::string out(14, '\0');
        const auto length = static_cast<uint32_t>(data.size());
        std::memcpy(out.data(), &id, 4);
        std::memcpy(out.data() + 4, &version, 2);
        std::memcpy(out.data() + 6, &length, 4);
        return out + data;
    };
    // compressBound sizes the buffer for the worst case, and the string is then cut to the size
    // compress reports.
    auto packed = [](const std::string& data) {
        uLongf size = compressBound(static_cast<uLong>(data.size()));
        std::string out(size, '\0');
        compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                 static_cast<uLong>(data.size()));
        out.resize(size);
        return out;
    };
    // 513 points per side give 512 intervals, matching the 512 units.
    constexpr uint16_t points = 513, maxBatch = 65, minBatch = 17;
    constexpr float units = 512;
    // Byte 0 stays zero; points go at 1, units at 3, the two batch sizes at 7 and 9.
    std::string info(11, '\0');
    std::memcpy(info.data() + 1, &points, 2);
    std::memcpy(info.data() + 3, &units, 4);
    std::memcpy(info.data() + 7, &maxBatch, 2);
    std::memcpy(info.data() + 9, &minBatch, 2);
    // Each id packs four characters, the first one in the lowest byte.
    constexpr uint32_t lodId = 'T' | 'L' << 8 | 'D' << 16 | 'A' << 24, infoId = 'T' | 'G' << 8 | 'I' << 16 | 'N' << 24;
    std::string terrain = chunk(infoId, 1, info);
    // Two floats per point: 2 * 4 * 513 * 513 = 2,105,352 bytes.
    std::string heights(2 * sizeof(float) * points * points, '\0');
    std::mt19937 random(seed);
    for (char& c : heights) c = static_cast<char>(random());  // relief does not pack away
    // Only level 0 carries heights, so a file is over 2 MB and a cut at 5000 bytes lands well
    // inside it.
    terrain += chunk(lodId, 1, packed(heights));
    // Levels 1 to 5 are empty compressed chunks, which gives six level chunks in all.
    for (int level = 1; level < 6; ++level) terrain += chunk(lodId, 1, packed(""));
    // The layer data follows compressed but without a chunk header of its own.
    terrain += packed("layers");
    // The file is a one-byte chunk with id 1, followed by the version-2 terrain chunk that holds
    // everything above.
    return chunk(1, 1, std::string(1, '\0')) + chunk('T' | 'E' << 8 | 'R' << 16 | 'R' << 24, 2, terrain);
}

// A small world in the files' own form, with LF line ends and a hexadecimal integer.
void WriteSmallWorld(const fs::path& folder, const std::string& size = "2\n") {
    WriteFile(folder / world::SizeFileName, size);
    // A trees file with a single record.
    WriteFile(folder / world::TreesFileName, "\xA7\x1C" "1\x1C" "0\n4\x1C" "82000\x1C" "82000\x1C" "3\x1C" "1500\x1C" "0\n");
    // Two tile blocks. The first record's leading integer is written in hexadecimal as $4269, and
    // the rewrite test expects it back as decimal 17001.
    WriteFile(folder / world::ObjectsFileName,
              "\xA7\x1C" "1\x1C" "0\n"
              "$4269\x1C" "600.5\x1C" "1\x1C" "2\x1C" "0\x1C" "0\x1C" "0\x1C" "48000\x1C" "48000\x1C" "2\x1C" "0\x1C" "1\n"
              "\xA7\x1C" "0\x1C" "1\n"
              "0\x1C" "10\x1C" "0\x1C" "700.25\x1C" "0\x1C" "0\x1C" "0\x1C" "1\x1C" "1\x1C" "1\x1C" "-1\x1C" "-1\n");
}

// --help anywhere on the line wins and exits 0 with the usage text, even after a rewrite that
// already has both folders.
TEST(WorldTool, HelpAndCommandLineErrors) {
    for (const char* args : {"--help", "check --help", "stats --help", "rewrite --help", "rewrite a b --help"}) {
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exit, 0) << args;
        EXPECT_NE(run.output.find("Usage: orvandel-world"), std::string::npos) << args;
    }
    // A missing or unknown command, or the wrong number of folders, is a usage error: exit 2 with
    // the usage text.
    for (const char* args : {"", "frobnicate x", "check", "check a b", "rewrite onlyone"}) {
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exit, 2) << args;
        EXPECT_NE(run.output.find("Usage"), std::string::npos) << args;
    }
    // A folder that does not exist is a problem found (1), not a usage error (2).
    EXPECT_EQ(RunTool("check /nonexistent-world-folder").exit, 1);
}

TEST(WorldTool, CheckReportsEveryProblemWithFileAndLine) {
    TempDir good;
    WriteSmallWorld(good.path());
    const ToolRun clean = RunTool("check " + Q(good.path()));
    EXPECT_EQ(clean.exit, 0) << clean.output;
    EXPECT_EQ(clean.output, "no problems\n");

    TempDir bad;
    WriteSmallWorld(bad.path());
    // CRLF line ends, where the good world used LF: check accepts either and reports per line.
    WriteFile(bad / world::ObjectsFileName,
              "\xA7\x1C" "1\x1C" "0\r\n"
              "17001\x1C" "1\x1C" "2\r\n"
              "17001\x1C" "x\x1C" "0\x1C" "0\x1C" "0\x1C" "0\x1C" "0\x1C" "1\x1C" "1\x1C" "2\x1C" "5\x1C" "1\r\n"
              "\xA7\x1C" "7\x1C" "0\r\n"
              "1\r\n");
    const ToolRun run = RunTool("check " + Q(bad.path()));
    EXPECT_EQ(run.exit, 1);
    EXPECT_NE(run.output.find("Objekte.txt:2: expected 12 fields, found 3"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Objekte.txt:3: field 2 \"x\" is not a number"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Objekte.txt:3: tree index 5"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Objekte.txt:4: tile (7, 0) is outside the 2 x 2 grid"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Objekte.txt:2: tree member 0 is neither 1 nor -1"), std::string::npos) << run.output;
    // All five problems are listed, several of them on one line, so check does not stop at the
    // first. Each takes the form file:line: message.
    EXPECT_NE(run.output.find("5 problems"), std::string::npos) << run.output;

    // 129 and more per side is refused only for new worlds: an existing one opens.
    for (const char* size : {"0", "-3", "abc", ""}) {
        TempDir refused;
        WriteSmallWorld(refused.path(), size);
        const ToolRun r = RunTool("check " + Q(refused.path()));
        EXPECT_EQ(r.exit, 1) << size;
        EXPECT_NE(r.output.find("weltGroesse.txt: the editor refuses this world"), std::string::npos) << r.output;
    }
    // 129 tiles per side passes, because the limit applies only to new worlds.
    TempDir large;
    WriteSmallWorld(large.path(), "129");
    const ToolRun accepted = RunTool("check " + Q(large.path()));
    EXPECT_EQ(accepted.output.find("the editor refuses this world"), std::string::npos) << accepted.output;
    // An empty folder, with no world files at all, also fails the check.
    TempDir missing;
    EXPECT_EQ(RunTool("check " + Q(missing.path())).exit, 1);
}

// Every entry below the folder, the folder included: its bytes and its change times.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // Keyed by path relative to folder, so two snapshots of the same folder compare entry by
    // entry.
    std::map<std::string, std::string> entries;
    auto add = [&](const fs::path& p) {
        struct stat st {};
        // lstat records a symbolic link itself rather than its target; an entry that vanished
        // between listing and stat is skipped.
        if (::lstat(p.c_str(), &st) != 0) return;
        // Both the modification and the status change time are kept to the nanosecond, so
        // rewriting a file with the same bytes, a chmod or a rename all show as a difference.
        std::string facts = std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + " " +
                            std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec);
        if (S_ISREG(st.st_mode)) facts += " " + ReadFile(p);
        // The folder itself maps to ".", since that is its path relative to itself.
        entries[fs::relative(p, folder).string()] = facts;
    };
    // The folder is added as well, because creating or removing an entry changes its times.
    add(folder);
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) add(e.path());
    return entries;
}

// A save cut off after its commit mark: new text files wait beside the old ones, and a tile
// waits in the session folder.
void WriteInterruptedSave(const fs::path& folder) {
    WriteSmallWorld(folder);
    // The waiting trees file is empty, so a count of zero trees shows that the waiting file was
    // read.
    WriteFile(world::AtomicFileWriter::TemporaryFor(folder / world::TreesFileName), "");
    WriteFile(world::AtomicFileWriter::TemporaryFor(folder / world::ObjectsFileName),
              "\xA7\x1C" "0\x1C" "0\r\n" "17001\x1C" "1\r\n");
    // The session folder holds a tile whose bytes, "tile", are not a terrain file.
    fs::create_directory(folder / world::SessionFolderName);
    WriteFile(folder / world::SessionFolderName / world::TerrainFileName(0, 0), "tile");
    // The mark lists every waiting file with CRLF ends; the session tile is named by its path
    // relative to the world folder.
    WriteFile(folder / world::SaveCommitMarkName, std::string(world::TreesFileName) + "\r\n" +
                                                      world::ObjectsFileName + "\r\n" + world::SessionFolderName +
                                                      "/" + world::TerrainFileName(0, 0) + "\r\n");
}

TEST(WorldTool, CheckAndStatsOnlyReportAnInterruptedSave) {
    TempDir dir;
    WriteInterruptedSave(dir.path());
    const auto before = Snapshot(dir.path());

    // The world is read as opening would leave it: the waiting objects file, not the old one.
    const ToolRun check = RunTool("check " + Q(dir.path()));
    // Exit 1, because the interrupted save itself counts as a problem.
    EXPECT_EQ(check.exit, 1);
    EXPECT_NE(check.output.find(".Speichern.fertig: a save was interrupted"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("left as they are"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("Objekte.txt:2: expected 12 fields, found 2"), std::string::npos) << check.output;
    // The tile that waits in the session is the one opening would load.
    EXPECT_NE(check.output.find(".Sitzung/terrain0X0_00000000.Dat: not a terrain file"), std::string::npos)
        << check.output;
    // Three problems: the interrupted save, the short objects line and the session tile that is
    // not a terrain file.
    EXPECT_NE(check.output.find("3 problems\n"), std::string::npos) << check.output;
    const ToolRun stats = RunTool("stats " + Q(dir.path()));
    EXPECT_EQ(stats.exit, 0);
    // stats exits 0 here even though check reports problems in the same world.
    EXPECT_NE(stats.output.find("trees: 0\n"), std::string::npos) << stats.output;

    // The times and bytes of every entry match, so neither command wrote, renamed or removed
    // anything.
    EXPECT_EQ(Snapshot(dir.path()), before);
}

TEST(WorldTool, RewriteFinishesAnInterruptedSave) {
    TempDir dir, out;
    WriteInterruptedSave(dir.path());
    const std::string waitingObjects = ReadFile(world::AtomicFileWriter::TemporaryFor(dir / world::ObjectsFileName));
    // rewrite finishes the save in the source folder first, and only then writes OUT.
    const ToolRun run = RunTool("rewrite " + Q(dir.path()) + " " + Q(out.path()));
    ASSERT_EQ(run.exit, 0) << run.output;
    // Finishing the save removes the mark, moves each waiting file over the old one and moves the
    // session tile up into the world folder.
    EXPECT_FALSE(fs::exists(dir / world::SaveCommitMarkName));
    EXPECT_EQ(ReadFile(dir / world::ObjectsFileName), waitingObjects);
    EXPECT_EQ(ReadFile(dir / world::TreesFileName), "");
    // The session tile now lies in the world folder with its bytes unchanged, even though check
    // called them no terrain file.
    EXPECT_EQ(ReadFile(dir / world::TerrainFileName(0, 0)), "tile");
    EXPECT_EQ(ReadFile(out / world::TreesFileName), "");
}

TEST(WorldTool, StatsCountsTilesTreesAndObjects) {
    TempDir dir;
    WriteSmallWorld(dir.path());
    const ToolRun run = RunTool("stats " + Q(dir.path()));
    // Tiles with records counts the two tile blocks of the objects file; objects splits its 2 into
    // tree parts and standalone ones.
    EXPECT_EQ(run.exit, 0);
    EXPECT_EQ(run.output,
              "size: 2 x 2 tiles\n"
              "tiles with records: 2\n"
              "trees: 1\n"
              "objects: 2 (1 tree parts, 1 standalone)\n"
              "tile files: 0\n");
}

TEST(WorldTool, CheckFindsDamagedTileFilesAndStatsCountsThem) {
    TempDir dir;
    WriteSmallWorld(dir.path());
    // The same bytes can serve two tiles, since check looks only at each file's own structure.
    const std::string whole = WholeTileFile(1);
    WriteFile(dir / world::TerrainFileName(0, 0), whole);
    WriteFile(dir / world::TerrainFileName(1, 1), whole);
    // A file for tile (5, 5) lies outside the 2 x 2 grid, so it is neither checked nor counted:
    // stats reports 2.
    WriteFile(dir / world::TerrainFileName(5, 5), "outside the grid: never read");
    const ToolRun clean = RunTool("check " + Q(dir.path()));
    EXPECT_EQ(clean.exit, 0) << clean.output;
    EXPECT_NE(RunTool("stats " + Q(dir.path())).output.find("tile files: 2\n"), std::string::npos);

    // Cut to 5000 bytes, the message gives the bytes present against the size of the whole file.
    WriteFile(dir / world::TerrainFileName(1, 1), whole.substr(0, 5000));
    // An empty file gets its own message rather than the cut-off one.
    WriteFile(dir / world::TerrainFileName(0, 1), "");
    const ToolRun damaged = RunTool("check " + Q(dir.path()));
    EXPECT_EQ(damaged.exit, 1);
    EXPECT_NE(damaged.output.find("terrain1X1_00000000.Dat: the file is cut off (5000 of " +
                                  std::to_string(whole.size()) + " bytes)\n"),
              std::string::npos)
        << damaged.output;
    EXPECT_NE(damaged.output.find("terrain0X1_00000000.Dat: the file is empty\n"), std::string::npos)
        << damaged.output;
    EXPECT_NE(damaged.output.find("2 problems\n"), std::string::npos) << damaged.output;
    // Damaged tile files still count: the two old ones plus the empty one make 3.
    EXPECT_NE(RunTool("stats " + Q(dir.path())).output.find("tile files: 3\n"), std::string::npos);
}

TEST(WorldTool, RewriteCarriesEveryTileFile) {
    TempDir source, out;
    WriteSmallWorld(source.path());
    // Different seeds give different bytes, so a tile copied to the wrong name would show.
    const std::map<std::pair<int, int>, std::string> tiles = {{{0, 0}, WholeTileFile(1)}, {{1, 0}, WholeTileFile(2)}};
    for (const auto& [tile, bytes] : tiles) WriteFile(source / world::TerrainFileName(tile.first, tile.second), bytes);
    // An older tile in OUT is replaced.
    WriteFile(out / world::TerrainFileName(0, 0), "an older tile");

    // The older tile already in OUT at (0, 0) must be replaced by the source's.
    const ToolRun run = RunTool("rewrite " + Q(source.path()) + " " + Q(out.path()));
    ASSERT_EQ(run.exit, 0) << run.output;
    for (const auto& [tile, bytes] : tiles)
        EXPECT_EQ(ReadFile(out / world::TerrainFileName(tile.first, tile.second)), bytes);
    // Only tiles the source has are written; none is created for (0, 1).
    EXPECT_FALSE(fs::exists(out / world::TerrainFileName(0, 1)));
    // OUT receives no session folder or commit mark, only a finished world that passes check.
    EXPECT_FALSE(fs::exists(out / world::SessionFolderName));
    EXPECT_FALSE(fs::exists(out / world::SaveCommitMarkName));
    EXPECT_EQ(RunTool("check " + Q(out.path())).exit, 0);

    // In place, the tiles stay as they are.
    ASSERT_EQ(RunTool("rewrite " + Q(out.path()) + " " + Q(out.path())).exit, 0);
    // Rewriting a folder onto itself leaves each tile's bytes as they were.
    for (const auto& [tile, bytes] : tiles)
        EXPECT_EQ(ReadFile(out / world::TerrainFileName(tile.first, tile.second)), bytes);
}

TEST(WorldTool, RewriteWritesWhatTheEditorWouldSave) {
    TempDir source, out;
    WriteSmallWorld(source.path());
    // Neither new nor new/world exists yet; rewrite creates both.
    const fs::path target = out / "new" / "world";
    const ToolRun run = RunTool("rewrite " + Q(source.path()) + " " + Q(target));
    ASSERT_EQ(run.exit, 0) << run.output;

    // The same as opening and saving in the editor's own code.
    world::World world;
    ASSERT_TRUE(world::LoadWorldFiles(world, source.path(), 2));
    TempDir saved;
    ASSERT_TRUE(world::SaveWorldFiles(world.grid, saved.path(), nullptr));
    // The size file comes back with CRLF although the source used LF.
    EXPECT_EQ(ReadFile(target / world::SizeFileName), "2\r\n");
    EXPECT_EQ(ReadFile(target / world::TreesFileName), ReadFile(saved / world::TreesFileName));
    EXPECT_EQ(ReadFile(target / world::ObjectsFileName), ReadFile(saved / world::ObjectsFileName));
    // The two tile blocks come out in the opposite order from the source, $4269 becomes 17001 and
    // every line ends in CRLF.
    EXPECT_EQ(ReadFile(target / world::ObjectsFileName),
              "\xA7\x1C" "0\x1C" "1\r\n"
              "0\x1C" "10\x1C" "0\x1C" "700.25\x1C" "0\x1C" "0\x1C" "0\x1C" "1\x1C" "1\x1C" "1\x1C" "-1\x1C" "-1\r\n"
              "\xA7\x1C" "1\x1C" "0\r\n"
              "17001\x1C" "600.5\x1C" "1\x1C" "2\x1C" "0\x1C" "0\x1C" "0\x1C" "48000\x1C" "48000\x1C" "2\x1C" "0\x1C"
              "1\r\n");

    // Rewriting in place gives the same again.
    ASSERT_EQ(RunTool("rewrite " + Q(target) + " " + Q(target)).exit, 0);
    // Rewriting its own output gives the same bytes, so the form is stable.
    EXPECT_EQ(ReadFile(target / world::ObjectsFileName), ReadFile(saved / world::ObjectsFileName));

    // A world the editor refuses is not rewritten.
    TempDir refused;
    WriteSmallWorld(refused.path(), "0\n");
    const ToolRun no = RunTool("rewrite " + Q(refused.path()) + " " + Q(out / "refused"));
    // A refused world exits 1, and the target folder is not even created.
    EXPECT_EQ(no.exit, 1);
    EXPECT_NE(no.output.find("refuses"), std::string::npos);
    EXPECT_FALSE(fs::exists(out / "refused"));
}

}  // namespace
}  // namespace orv::tools
