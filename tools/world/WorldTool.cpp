/*
 * Runs the world tool's command line. RunWorldTool sends height map commands to
 * RunHeightMapCommand. For check, stats and rewrite, it answers --help, checks the operand count
 * and checks that the first operand is a folder. Each of these three commands first reads the size
 * file and stops with ExitProblems when the editor would refuse it. check collects problems from
 * the text files and from every tile terrain file, and changes nothing. stats counts tiles, trees
 * and objects. rewrite loads the world and writes the size file, then tile copies, then the text
 * files into OUT, with the tiles going through OUT's session folder.
 */
#include "WorldTool.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "HeightMapCommands.h"
#include "world/core/FileIo.h"
#include "world/core/TerrainFileName.h"
#include "world/core/TileFileCheck.h"
#include "world/core/WorldSession.h"
#include "world/core/WorldStorage.h"

namespace orv::tools {

namespace fs = std::filesystem;
using namespace orv::world;

namespace {

// Printed on stderr for an empty or unknown command, and on stdout for help.
constexpr const char* Usage =
    "Usage: orvandel-world COMMAND [--help] ...\n"
    "Reads, checks and rewrites world folders with the editor's own code.\n"
    "\n"
    "Commands:\n"
    "  check FOLDER         report every problem of the world files, with file and line\n"
    "  stats FOLDER         print the size, the tiles with records, trees and objects\n"
    "  rewrite FOLDER OUT   read the world as the editor opens it and write it into OUT\n"
    "                       as the editor saves it\n"
    "\n"
    "A save of the world that was cut off after both of its files were complete is read\n"
    "as the editor opens it. Only rewrite, like opening in the editor, finishes it in\n"
    "FOLDER; check and stats change nothing.\n";

// The exit codes given here match what Check returns: ExitOk, ExitProblems, or ExitUsage from
// RunWorldTool.
constexpr const char* CheckHelp =
    "Usage: orvandel-world check FOLDER\n"
    "Reads the world in FOLDER as the editor opens it and prints each problem as\n"
    "FILE:LINE: MESSAGE, then checks every tile's terrain file as the editor does before\n"
    "loading it and prints each damaged one as FILE: MESSAGE (the editor shows such a\n"
    "tile flat). A size file the editor would refuse is a problem. A save that\n"
    "was cut off is named and left as it is. Exits with 0 when there is no problem, 1\n"
    "when there are problems, 2 on a wrong command line. Changes nothing.\n";

constexpr const char* StatsHelp =
    "Usage: orvandel-world stats FOLDER\n"
    "Prints the world size, the number of tiles with records, trees and objects (tree\n"
    "parts and standalone objects) and the number of tile terrain files. Exits with 1\n"
    "for a world the editor would refuse.\n"
    "Changes nothing.\n";

// Printed for "rewrite --help", and on stderr when rewrite is not given exactly two operands.
constexpr const char* RewriteHelp =
    "Usage: orvandel-world rewrite FOLDER OUT\n"
    "Reads the world in FOLDER as the editor opens it, then writes weltGroesse.txt as a\n"
    "new world does and Baeume.txt and Objekte.txt exactly as the editor saves them into\n"
    "OUT (created when missing; may be FOLDER itself), with every tile's terrain file\n"
    "copied byte for byte. The text and terrain files take their place together, as in\n"
    "a save of the editor.\n"
    "Like opening, it first finishes a save of FOLDER that was cut off.\n"
    "Refuses, with exit code 1, a world the editor would refuse to open.\n";

// Looks at every argument, so "check W --help" also shows the help.
bool WantsHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") return true;
    }
    return false;
}

// Reads the size file and reports what the editor would say about it.
bool ReadSize(const fs::path& folder, int64_t& tilesPerSide, std::ostream& err) {
    // Every command reads the size first, because the tile count n is needed to read the rest of
    // the world.
    const SizeFileResult size = ReadSizeFile(folder);
    if (size.status != SizeFileStatus::Ok) {
        err << (folder / SizeFileName).string() << ": the editor refuses this world: " << size.detail << "\n";
        return false;
    }
    tilesPerSide = size.tilesPerSide;
    return true;
}

int Check(const fs::path& folder, std::ostream& out, std::ostream& err) {
    int64_t n = 0;
    if (!ReadSize(folder, n, err)) return ExitProblems;
    // An interrupted save is only reported here and is not counted as a problem, so on its own it
    // still ends with "no problems".
    if (HasInterruptedSave(folder)) {
        out << SaveCommitMarkName
            << ": a save was interrupted; its files are checked as the editor opens them,"
               " and left as they are (open or rewrite finishes the save)\n";
    }
    World world;
    ProblemList problems;
    // The empty options and the problem list gather the text files' problems without stopping at
    // the first one.
    ReadWorldFiles(world, folder, n, {}, &problems);
    for (const WorldTileFile& tile : FindWorldTileFiles(folder, n)) {
        std::string bytes, error;
        const TileFileVerdict verdict =
            ReadWholeFile(tile.path, bytes, &error) ? CheckTileFile(bytes) : UnreadableTileFile(error);
        if (const std::string problem = DescribeTileFileVerdict(verdict); !verdict.ok()) problems.push_back({tile.path.lexically_relative(folder).string(), 0, problem});
    }
    for (const ReadProblem& p : problems) {
        out << p.file;
        if (p.line > 0) out << ":" << p.line;
        out << ": " << p.message << "\n";
    }
    if (!problems.empty()) {
        // For example, "1 problem" or "3 problems", followed by exit code 1.
        out << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
        return ExitProblems;
    }
    out << "no problems\n";
    return ExitOk;
}

int Stats(const fs::path& folder, std::ostream& out, std::ostream& err) {
    int64_t n = 0;
    if (!ReadSize(folder, n, err)) return ExitProblems;
    World world;
    OpenCounts counts;
    // No problem list is passed, so read problems are not reported here; counts collects only the
    // lines that were skipped.
    ReadWorldFiles(world, folder, n, {}, nullptr, &counts);
    int64_t tiles = 0, trees = 0, objects = 0, parts = 0, withoutEntity = 0;
    for (const WorldTile& tile : world.grid.cells()) {
        // A tile that holds both trees and objects is still counted only once.
        if (!tile.objects.empty() || !tile.trees.empty()) ++tiles;
        trees += tile.trees.size();
        objects += tile.objects.size();
        for (const PlacedObject& o : tile.objects) {
            // Objects that have tree set are counted as tree parts; the rest are reported as
            // standalone objects.
            if (o.tree) ++parts;
            // Counts an object when either of these defect bits is set.
            if (o.defects & (BadMeshId | NonFinitePosition)) ++withoutEntity;
        }
    }
    out << "size: " << n << " x " << n << " tiles\n"
        << "tiles with records: " << tiles << "\n"
        << "trees: " << trees << "\n"
        << "objects: " << objects << " (" << parts << " tree parts, " << objects - parts << " standalone)\n"
        << "tile files: " << FindWorldTileFiles(folder, n).size() << "\n";
    if (withoutEntity > 0) out << "objects the editor cannot show: " << withoutEntity << "\n";
    const int64_t skipped = counts.trees.skipped + counts.objects.skipped;
    // Adds the skipped lines of both text files together.
    if (skipped > 0) out << "lines skipped (tiles outside the grid): " << skipped << "\n";
    return ExitOk;
}

// Puts a copy of every tile file of the world into OUT's session folder, from where the save's
// commit mark moves them into place with the text files. Rewriting in place has nothing to copy.
bool CopyTileFiles(const fs::path& folder, const fs::path& target, int64_t n, std::vector<std::string>& names,
                   std::string* error) {
    std::error_code ec;
    // When OUT is FOLDER, the tiles are already in place and names stays empty. Passing ec means
    // equivalent does not throw; it reports false when it cannot compare the two paths.
    if (fs::equivalent(folder, target, ec)) return true;
    WorldSession session(target);
    for (const WorldTileFile& tile : FindWorldTileFiles(folder, n)) {
        std::string bytes;
        // Stops at the first tile that cannot be read or written, and leaves the reason in error.
        if (!ReadWholeFile(tile.path, bytes, error) ||
            !session.WriteTile(tile.tile.row, tile.tile.col, bytes, error))
            return false;
        // These names tell SaveWorldFiles which waiting tile files to move into place together
        // with the text files.
        names.push_back(TerrainFileName(tile.tile.row, tile.tile.col));
    }
    return true;
}

// The steps run in order: size file, tile copies, text files. The chain stops at the first failure
// and prints its error.
int Rewrite(const fs::path& folder, const fs::path& target, std::ostream& out, std::ostream& err) {
    int64_t n = 0;
    if (!ReadSize(folder, n, err)) return ExitProblems;
    World world;
    // Unlike Check and Stats, this uses LoadWorldFiles, which is the opening path the help text
    // says finishes an interrupted save.
    LoadWorldFiles(world, folder, n);
    std::error_code ec;
    // An OUT that already exists is not an error for create_directories.
    fs::create_directories(target, ec);
    if (ec) {
        err << target.string() << ": cannot create the folder: " << ec.message() << "\n";
        return ExitProblems;
    }
    std::string error;
    std::vector<std::string> tileFiles;
    if (!WriteSizeFile(target, n, &error) || !CopyTileFiles(folder, target, n, tileFiles, &error) ||
        !SaveWorldFiles(world.grid, target, &error, tileFiles)) {
        err << error << "\n";
        return ExitProblems;
    }
    // What the copies waited in is empty now (unless an editor's session of OUT holds more).
    fs::remove(WorldSession(target).folder(), ec);
    out << "written " << target.string() << "\n";
    return ExitOk;
}

}  // namespace

int RunWorldTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << Usage;
        return ExitUsage;
    }
    const std::string& command = args[0];
    // The remaining arguments, without the command name, are passed to the chosen command.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    struct Command {
        const char* help;
        size_t operands;
    };
    // Maps each command to its help text and its exact operand count.
    static const std::map<std::string, Command> commands = {
        {"check", {CheckHelp, 1}}, {"stats", {StatsHelp, 1}}, {"rewrite", {RewriteHelp, 2}}};
    if (command == "--help" || command == "-h" || command == "help") {
        out << Usage << "\nHeight maps:\n" << HeightMapUsage;
        return ExitOk;
    }
    // Height map commands are handled before the table lookup, because they have no entry in the
    // table.
    if (IsHeightMapCommand(command)) return RunHeightMapCommand(command, rest, out, err);
    const auto found = commands.find(command);
    if (found == commands.end()) {
        err << "orvandel-world: unknown command \"" << command << "\"\n" << Usage;
        return ExitUsage;
    }
    if (WantsHelp(rest)) {
        out << found->second.help;
        return ExitOk;
    }
    // A wrong number of operands prints only that command's help and gives exit code 2.
    if (rest.size() != found->second.operands) {
        err << found->second.help;
        return ExitUsage;
    }
    // Only the first operand has to be an existing folder; rewrite's OUT may not exist yet and is
    // created later.
    const fs::path folder = rest[0];
    if (!fs::is_directory(folder)) {
        err << folder.string() << ": not a folder\n";
        return ExitProblems;
    }
    if (command == "check") return Check(folder, out, err);
    if (command == "stats") return Stats(folder, out, err);
    // After check and stats, only rewrite can be left, so rest[1] exists because two operands were
    // required.
    return Rewrite(folder, rest[1], out, err);
}

}  // namespace orv::tools
