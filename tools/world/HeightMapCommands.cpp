/*
 * Runs the world tool's export-heightmap and import-heightmap commands. RunHeightMapCommand
 * answers a --help or -h found anywhere in the arguments, lets Parse split two plain operands from
 * an optional --min/--max pair, checks that the folder exists, and then calls Export or Import.
 * Export reads the size file, reads tile heights through a source that also looks into the session
 * folder of an interrupted save, finds the height range when none was given, and writes the map.
 * Import needs the range and hands folder, file and range to ImportHeightMapIntoFolder, first
 * printing a note when the map will be resampled. Both print tile progress on stderr, but only
 * when stderr is a terminal.
 */
#include "HeightMapCommands.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "WorldTool.h"
#include "world/core/HeightMapFolder.h"
#include "world/core/WorldStorage.h"

namespace orv::tools {

namespace fs = std::filesystem;
using namespace orv::world;

// The tool's general help prints these lines after its own command list, under "Height maps:".
const char* const HeightMapUsage =
    "  export-heightmap FOLDER FILE [--min A --max B]\n"
    "                       write the world's relief as a 16-bit height map (.png, .r16\n"
    "                       or .raw); without a range, its own lowest and highest height\n"
    "  import-heightmap FOLDER FILE --min A --max B\n"
    "                       set the world's relief from a height map\n";

namespace {

// Printed for --help, and also on stderr after a command line that Parse refuses.
constexpr const char* ExportHelp =
    "Usage: orvandel-world export-heightmap FOLDER FILE [--min A --max B]\n"
    "Writes the relief of the world in FOLDER into FILE as a square map of 16-bit values:\n"
    "a greyscale PNG for .png, raw little-endian values for .r16 and .raw. A world of n\n"
    "tiles a side gives 512*n+1 points a side. Columns run along +X and rows along +Z from\n"
    "the world's origin corner; value 0 is height A, 65535 height B, linear in between\n"
    "(heights outside are clamped). Without --min and --max the world's own lowest and\n"
    "highest heights are used and printed. FILE is replaced only when complete. Changes\n"
    "nothing in FOLDER.\n";

constexpr const char* ImportHelp =
    "Usage: orvandel-world import-heightmap FOLDER FILE --min A --max B\n"
    "Sets every point of every tile of the world in FOLDER from the height map FILE (a\n"
    "16-bit greyscale PNG, or raw little-endian 16-bit values for .r16 and .raw): value 0\n"
    "becomes height A, 65535 height B. A map of another size than the world's 512*n+1\n"
    "points a side is resampled bilinearly. The tiles keep their paint; trees and objects\n"
    "keep their places and are not moved in height. The new tile files move into place\n"
    "together, as a save does: a run that is cut off leaves the old world or the new one.\n"
    "Refused while the editor's session folder is in FOLDER.\n";

// folder and file are the two plain arguments, in that order. low and high are either both set or
// both empty, because Parse refuses a command line that gives only one of them.
struct Operands {
    fs::path folder, file;
    std::optional<double> low, high;
};

// Accepts the text only when strtod uses all of it and the result is finite. "12.5" passes; "12x"
// fails because end stops at 'x'; "inf" fails the isfinite test; an empty text fails the first
// test.
bool ParseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && std::isfinite(value);
}

// False after printing what is wrong.
bool Parse(const std::vector<std::string>& args, Operands& operands, std::ostream& err, const char* help) {
    std::vector<std::string> plain;
    // Options may stand before, between or after the operands, so the loop separates them from the
    // plain arguments.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--min" || a == "--max") {
            double value = 0;
            // A --min or --max as the last argument, or one followed by something that is not a
            // number, ends parsing with the help text.
            if (i + 1 >= args.size() || !ParseNumber(args[i + 1], value)) {
                err << "orvandel-world: " << a << " needs a number\n" << help;
                return false;
            }
            (a == "--min" ? operands.low : operands.high) = value;
            // Skips the value that was just read, so it is not also taken as a plain operand.
            ++i;
        } else {
            plain.push_back(a);
        }
    }
    // For example, "W map.png --min 0" is refused because --max is missing, and three plain
    // arguments are refused as well.
    if (plain.size() != 2 || operands.low.has_value() != operands.high.has_value()) {
        err << help;
        return false;
    }
    operands.folder = plain[0];
    operands.file = plain[1];
    return true;
}

// Progress on a terminal: one line, rewritten after each tile.
TransferProgress TerminalProgress(std::ostream& err, const char* what) {
    // When stderr is not a terminal, such as a pipe or a log file, an empty callback is returned
    // and nothing is printed.
    if (!::isatty(STDERR_FILENO)) return {};
    // err is captured by reference, so the callback may only be used while the command runs. The
    // "\r" moves back to the start of the line so each call overwrites the last; a newline follows
    // only the final tile, as in "export: tile 16 of 16".
    return [&err, what](int64_t done, int64_t total) {
        err << "\r" << what << ": tile " << done << " of " << total << (done == total ? "\n" : "") << std::flush;
        return true;
    };
}

// Uses up to nine significant digits, so 0.1 prints as "0.1" and 123456.789 prints as
// "123456.789".
std::string Number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// Fails with ExitProblems when the size file is not Ok, when the range search fails, or when
// writing the map fails; each case prints the reason on stderr.
int Export(const Operands& operands, std::ostream& out, std::ostream& err) {
    const SizeFileResult size = ReadSizeFile(operands.folder);
    if (size.status != SizeFileStatus::Ok) {
        err << (operands.folder / SizeFileName).string() << ": " << size.detail << "\n";
        return ExitProblems;
    }
    const WorldSession session(operands.folder);
    // The tiles of a save cut off after its mark wait in the session folder; only then is it
    // the saved world.
    const bool withSession = HasInterruptedSave(operands.folder);
    // The same source feeds both the range search and the export, so both read the world from the
    // same files.
    const TileHeightSource source = [&](int64_t row, int64_t col, TileHeightValues& heights, std::string* error) {
        return ReadTileHeightsFromFiles(session, row, col, withSession, heights, error);
    };
    std::string error;
    HeightRange range;
    // A range given on the command line is used exactly as given, and the world is not scanned.
    if (operands.low) {
        range = {*operands.low, *operands.high};
    } else {
        if (FindWorldHeightRange(size.tilesPerSide, source, range, TerminalProgress(err, "heights"), &error) !=
            TransferResult::Done) {
            err << error << "\n";
            return ExitProblems;
        }
        out << "lowest height " << Number(range.low) << ", highest height " << Number(range.high) << "\n";
        // A flat world gives low equal to high. For example, every height 5 becomes the range 5 to
        // 6, so the map still has a range of nonzero width.
        if (!(range.low < range.high)) {
            range.high = range.low + 1;
            out << "the world is flat: the map runs from " << Number(range.low) << " to " << Number(range.high)
                << "\n";
        }
    }
    if (ExportHeightMap(size.tilesPerSide, source, range, operands.file, TerminalProgress(err, "export"), &error) !=
        TransferResult::Done) {
        err << error << "\n";
        return ExitProblems;
    }
    // Printed only after a successful write. The help text gives this side as 512*n+1 points.
    const int64_t side = HeightMapSide(size.tilesPerSide);
    out << "written " << operands.file.string() << " (" << side << " x " << side << " points)\n";
    return ExitOk;
}

int Import(const Operands& operands, std::ostream& out, std::ostream& err) {
    // Parse has already ensured that low and high are set together, so checking low alone is
    // enough.
    if (!operands.low) {
        err << "orvandel-world: import-heightmap needs --min and --max\n" << ImportHelp;
        return ExitUsage;
    }
    const HeightRange range{*operands.low, *operands.high};
    std::string error;
    int64_t side = 0;
    const SizeFileResult size = ReadSizeFile(operands.folder);
    // This only prints a note. When the size file or the probe fails, no note is printed and
    // ImportHeightMapIntoFolder reports any problem itself.
    if (size.status == SizeFileStatus::Ok && ProbeHeightMap(operands.file, side, nullptr) &&
        side != HeightMapSide(size.tilesPerSide)) {
        const int64_t world = HeightMapSide(size.tilesPerSide);
        out << "the map has " << side << " x " << side << " points, the world " << world << " x " << world
            << ": resampled bilinearly\n";
    }
    if (ImportHeightMapIntoFolder(operands.folder, operands.file, range, TerminalProgress(err, "import"), &error) !=
        TransferResult::Done) {
        err << error << "\n";
        return ExitProblems;
    }
    out << "imported " << operands.file.string() << " into " << operands.folder.string() << "\n";
    return ExitOk;
}

}  // namespace

bool IsHeightMapCommand(const std::string& command) {
    return command == "export-heightmap" || command == "import-heightmap";
}

// The help check runs before Parse, so "--help" wins even on a command line that would otherwise
// be refused.
int RunHeightMapCommand(const std::string& command, const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
    const bool exporting = command == "export-heightmap";
    const char* help = exporting ? ExportHelp : ImportHelp;
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            out << help;
            return ExitOk;
        }
    }
    Operands operands;
    if (!Parse(args, operands, err, help)) return ExitUsage;
    // A missing folder gives ExitProblems, not ExitUsage, because the command line itself was well
    // formed.
    if (!fs::is_directory(operands.folder)) {
        err << operands.folder.string() << ": not a folder\n";
        return ExitProblems;
    }
    return exporting ? Export(operands, out, err) : Import(operands, out, err);
}

}  // namespace orv::tools
