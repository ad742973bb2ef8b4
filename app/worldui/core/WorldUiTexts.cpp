/*
 * Builds the texts shown to the user. Most come from numbered entries of the language table, with
 * FillIn replacing %1, %2 and so on; the rest are fixed English or German strings chosen by the
 * language value. The German literals hold 8-bit escapes, and some are split where the next letter
 * would otherwise be read as part of the hex escape. Tile problems become lines by first choosing
 * an entry for the problem kind and then filling in the tile, file, reason and verdict.
 */
#include "app/worldui/core/WorldUiTexts.h"

#include "world/core/WorldConstants.h"

namespace orv::app {
namespace {

// Looks up an entry by its number, so every lang:: constant passed here must be a valid index into
// the table.
std::string Entry(const LanguageTable& texts, int entry) { return texts[static_cast<std::size_t>(entry)]; }

// Any value other than kLanguageEnglish gets the German texts.
bool English(std::int64_t sprache) { return sprache == kLanguageEnglish; }

// Whole megabytes, rounded up so that "needed" is never understated.
std::string Megabytes(std::uint64_t bytes) {
    constexpr std::uint64_t kMb = 1024u * 1024u;
    // Rounding up: 0 bytes gives "0 MB", 1 byte gives "1 MB", and 1048577 bytes gives "2 MB".
    return std::to_string((bytes + kMb - 1) / kMb) + " MB";
}

// The text with %1, %2, ... replaced by the values in their order.
std::string FillIn(std::string text, const std::vector<std::string>& values) {
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at)) {
        // The character after '%' minus '1' gives the index, so "%2" uses values[1]. A character
        // below '1' wraps to a huge size_t, and a '%' at the very end gets values.size(); both
        // then fail the range test.
        const std::size_t n = at + 1 < text.size() ? static_cast<std::size_t>(text[at + 1] - '1') : values.size();
        if (n >= values.size()) {
            // An unmatched '%' is left in the text, and the search resumes at the next character.
            ++at;
            continue;
        }
        text.replace(at, 2, values[n]);
        // The search resumes after the inserted value, so a '%' inside a value is never replaced:
        // FillIn("a %1", {"50%2"}) gives "a 50%2".
        at += values[n].size();
    }
    return text;
}

std::string TileFileVerdictText(const LanguageTable& texts, const world::TileFileVerdict& verdict) {
    using F = world::TileFileFault;
    auto number = [](std::uint64_t n) { return std::to_string(n); };
    switch (verdict.fault) {
        case F::None: return {};
        case F::Unreadable: return FillIn(Entry(texts, lang::kTileFileUnreadable), {verdict.reason});
        case F::Empty: return Entry(texts, lang::kTileFileEmpty);
        case F::NotTerrain: return Entry(texts, lang::kTileFileNotTerrain);
        case F::DoubleReals: return Entry(texts, lang::kTileFileDoubleReals);
        case F::CutOff:
            // CutOff fills in two numbers. WrongSize below fills in four, and its last two are the
            // fixed points-per-side and tile size constants.
            return FillIn(Entry(texts, lang::kTileFileCutOff), {number(verdict.first), number(verdict.second)});
        case F::TrailingBytes: return Entry(texts, lang::kTileFileTrailingBytes);
        case F::OtherVersion: return Entry(texts, lang::kTileFileOtherVersion);
        case F::NoDescription: return Entry(texts, lang::kTileFileNoDescription);
        case F::WrongSize:
            return FillIn(Entry(texts, lang::kTileFileWrongSize),
                          {number(verdict.first), number(verdict.second), number(world::TerrainPointsPerSide),
                           number(world::TileSize)});
        case F::BadBatches: return Entry(texts, lang::kTileFileBadBatches);
        case F::HeightsCutOff: return Entry(texts, lang::kTileFileHeightsCutOff);
        case F::HeightsDamaged: return Entry(texts, lang::kTileFileHeightsDamaged);
        case F::HeightsIncomplete: return Entry(texts, lang::kTileFileHeightsIncomplete);
        case F::MapsDamaged: return Entry(texts, lang::kTileFileMapsDamaged);
    }
    // Reached only for a fault value outside the listed enumerators.
    return {};
}

std::string TileProblemText(const LanguageTable& texts, const world::TileProblem& problem) {
    using K = world::TileProblemKind;
    if (problem.kind == K::DamagedFile)
        return FillIn(Entry(texts, lang::kTileFileDamaged), {problem.file, TileFileVerdictText(texts, problem.verdict)});
    // DamagedFile is already handled above; its case in the switch only keeps the switch complete.
    int entry = lang::kTileTerrainFailed;
    switch (problem.kind) {
        case K::DamagedFile:
        case K::TerrainFailed: entry = lang::kTileTerrainFailed; break;
        case K::BodyFailed: entry = lang::kTileBodyFailed; break;
        case K::BatchFailed: entry = lang::kTileBatchFailed; break;
        case K::ObjectsFailed: entry = lang::kTileObjectsFailed; break;
        case K::UpdateFailed: entry = lang::kTileUpdateFailed; break;
        case K::FreeFailed: entry = lang::kTileFreeFailed; break;
        case K::EditsNotKept: entry = lang::kTileEditsNotKept; break;
        case K::NotSaved: entry = lang::kTileNotSaved; break;
    }
    // The tile is written as row/column, for example "3/7".
    const std::string tile = std::to_string(problem.tile.row) + "/" + std::to_string(problem.tile.col);
    return FillIn(Entry(texts, entry), {tile, problem.reason});
}

}  // namespace

std::string TileProblemLines(const LanguageTable& texts, const std::vector<world::TileProblem>& problems) {
    std::string lines;
    for (const world::TileProblem& problem : problems)
        lines += (lines.empty() ? "" : "\n") + TileProblemText(texts, problem);
    return lines;
}

std::string WorldSizeLabel(const LanguageTable& texts) {
    // The tile label is always followed by the fixed text "512m" in both languages.
    return Entry(texts, lang::kWorldSizeLabel) + ":\n(" + Entry(texts, lang::kWorldSizeTileLabel) + "512m)";
}

std::string WorldSizeMessage(const LanguageTable& texts) {
    // The accepted range is shown as "(1 - " followed by world::MaxTilesPerSide.
    return Entry(texts, lang::kWorldSizeInvalid) + "\n(1 - " + std::to_string(world::MaxTilesPerSide) + ")";
}

std::string TileProgressText(const LanguageTable& texts, std::int64_t sprache, std::int64_t number,
                             std::int64_t total) {
    return Entry(texts, lang::kNewWorldProgressTile) + " " + std::to_string(number) +
           (English(sprache) ? " of " : " von ") + std::to_string(total);
}

std::string ReplaceFolderQuestion(std::int64_t sprache, const std::string& folder,
                                  const WorldFolderContents& contents) {
    const bool english = English(sprache);
    std::string text = (english ? "The folder already holds files:\n" : "Der Ordner enth\xE4lt bereits Dateien:\n") +
                       folder + "\n";
    if (!contents.worldEntries.empty()) {
        std::string names;
        for (const std::string& name : contents.worldTextFiles) names += (names.empty() ? "" : ", ") + name;
        // Tile files are reported as a count, while text files are listed by name.
        if (contents.tileFiles > 0)
            names += (names.empty() ? "" : ", ") + std::to_string(contents.tileFiles) +
                     (english ? " tile files" : " Kacheldateien");
        // The rest is every world entry that is neither a text file nor a tile file, such as the
        // session folder, the commit mark, the holding folder or a save's temporaries. For
        // example, 20 entries with 3 text files and 16 tiles gives 1.
        const std::int64_t rest = static_cast<std::int64_t>(contents.worldEntries.size() -
                                                            contents.worldTextFiles.size()) - contents.tileFiles;
        if (rest > 0)
            names += (names.empty() ? "" : ", ") + std::to_string(rest) +
                     (english ? " session and save files" : " Sitzungs- und Speicherdateien");
        text += (english ? "Replaced: the world in it (" : "Ersetzt wird die Welt darin (") + names + ").\n";
    }
    // Entries that are not world entries are reported only as a count, since they stay in place.
    if (contents.otherEntries > 0)
        text += std::to_string(contents.otherEntries) +
                (english ? " other files stay beside the new world.\n"
                         : " andere Dateien bleiben neben der neuen Welt liegen.\n");
    return text + (english ? "Create the new world in this folder?" : "Die neue Welt in diesem Ordner erstellen?");
}

std::string DiskSpaceMessage(std::int64_t sprache, std::uint64_t neededBytes, std::uint64_t availableBytes) {
    if (English(sprache))
        return "Not enough free disk space for the new world.\nNeeded: " + Megabytes(neededBytes) +
               ", free: " + Megabytes(availableBytes);
    // Both figures go through Megabytes and are rounded up.
    return "Nicht genug freier Speicherplatz f\xFCr die neue Welt.\nBen\xF6tigt: " + Megabytes(neededBytes) +
           ", frei: " + Megabytes(availableBytes);
}

std::string SaveFailedMessage(std::int64_t sprache, const std::string& detail) {
    return (English(sprache) ? "The world could not be saved.\n" : "Die Welt konnte nicht gespeichert werden.\n") +
           detail;
}

std::string NewWorldFailedMessage(std::int64_t sprache, const std::string& detail) {
    return (English(sprache) ? "The new world could not be created.\n"
                             : "Die neue Welt konnte nicht erstellt werden.\n") +
           detail;
}

std::string OpenWorldFailedMessage(std::int64_t sprache, const std::string& detail) {
    // The literal is split after \xF6 because the following "f" is a hex digit and would otherwise
    // extend the escape.
    return (English(sprache) ? "The world could not be opened.\n" : "Die Welt konnte nicht ge\xF6" "ffnet werden.\n") +
           detail;
}

std::string TileProblemsMessage(std::int64_t sprache, const std::string& detail) {
    return (English(sprache) ? "Part of the world could not be loaded or kept; the world stays open.\n"
                             : "Ein Teil der Welt konnte nicht geladen oder behalten werden; die Welt bleibt offen.\n") +
           detail;
}

std::string AutosaveFailedMessage(std::int64_t sprache, const std::string& detail) {
    return (English(sprache) ? "The automatic backup could not be written; the world stays open.\n"
                             : "Die automatische Sicherung konnte nicht geschrieben werden; die Welt bleibt offen.\n") +
           detail;
}

std::string OutsideRecordsMessage(std::int64_t sprache, std::int64_t tilesPerSide, std::int64_t trees,
                                  std::int64_t objects, const std::vector<world::TileIndex>& markers, bool more) {
    std::string list;
    for (const world::TileIndex& tile : markers)
        list += (list.empty() ? "" : ", ") + std::string("(") + std::to_string(tile.row) + ", " + std::to_string(tile.col) + ")";
    // With more set, ", ..." comes after the last listed marker, even when the list is empty.
    if (more) list += ", ...";
    const std::string grid = std::to_string(tilesPerSide) + " x " + std::to_string(tilesPerSide);
    if (English(sprache)) {
        return std::to_string(trees) + " trees and " + std::to_string(objects) +
               " objects lie under tile markers outside the " + grid + " world: " + list +
               "\nThey are not shown, and saving the world drops them.";
    }
    return std::to_string(trees) + " B\xE4ume und " + std::to_string(objects) +
           " Objekte stehen unter Kachelmarken au\xDF" "erhalb der Welt von " + grid + " Kacheln: " + list +
           "\nSie werden nicht gezeigt, und Speichern der Welt verwirft sie.";
}

}  // namespace orv::app
