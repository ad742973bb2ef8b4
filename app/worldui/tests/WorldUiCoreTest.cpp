/*
 * Unit tests for the world UI core: typed world sizes are judged into a verdict and a tile count,
 * and the size, progress, disk-space, outside-record, tile-problem and folder-question texts are
 * assembled from a language table or a language index. Two progress maximums are checked against
 * the step constants, and a ProgressTrack is shown to stay inside its share and its maximum.
 * ReadWorldFolderContents is checked on real files in a temporary folder. NewWorldRun is driven
 * through SetAside, NoteSizeFile, NoteCreated and then Undo or Finish, and through CreateFolder
 * and Undo.
 */
#include "app/worldui/core/NewWorldRun.h"
#include "app/worldui/core/WorldFolderContents.h"
#include "app/worldui/core/WorldProgress.h"
#include "app/worldui/core/WorldSizeInput.h"
#include "app/worldui/core/WorldUiTexts.h"

#include "world/core/WorldConstants.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "support/TempDir.h"

namespace orv::app {
namespace {

// Leading zeros and a leading space are accepted, and digits are read only up to the first
// non-digit, so "12abc" gives 12; every refused case expects tilesPerSide 0.
TEST(WorldSizeInputTest, AcceptsOneToTheLargestWorldAndRefusesTheRest) {
    const std::string justAbove = std::to_string(world::MaxTilesPerSide + 1);
    const std::string largest = std::to_string(world::MaxTilesPerSide);
    struct Case {
        std::string typed;
        WorldSizeVerdict verdict;
        std::int64_t n;
    } cases[] = {
        {"1", WorldSizeVerdict::Accepted, 1},
        {"2", WorldSizeVerdict::Accepted, 2},
        {"007", WorldSizeVerdict::Accepted, 7},
        {" 3", WorldSizeVerdict::Accepted, 3},
        {"12abc", WorldSizeVerdict::Accepted, 12},
        {largest, WorldSizeVerdict::Accepted, world::MaxTilesPerSide},
        {"", WorldSizeVerdict::NotPositive, 0},
        {"0", WorldSizeVerdict::NotPositive, 0},
        {"000", WorldSizeVerdict::NotPositive, 0},
        {"-4", WorldSizeVerdict::NotPositive, 0},
        {"abc", WorldSizeVerdict::NotPositive, 0},
        {justAbove, WorldSizeVerdict::TooLarge, 0},
        // Would wrap a 64-bit integer into a small positive size if read naively.
        {"18446744073709551618", WorldSizeVerdict::TooLarge, 0},
        {"99999999999999999999999999999999", WorldSizeVerdict::TooLarge, 0},
    };
    // The typed text is printed in quotes so that a failing empty or space-led case can be told
    // apart in the output.
    for (const Case& c : cases) {
        const WorldSize size = JudgeWorldSize(c.typed);
        EXPECT_EQ(size.verdict, c.verdict) << '"' << c.typed << '"';
        EXPECT_EQ(size.tilesPerSide, c.n) << '"' << c.typed << '"';
    }
}

// The table starts value-initialized and only four entries are set, so each expected string shows
// which parts come from the table and which are added by the function: the colon, the parentheses,
// "512m" and the range.
TEST(WorldUiTextsTest, PutsTheEntriesTogether) {
    LanguageTable texts{};
    texts[lang::kWorldSizeLabel] = "World size in tiles";
    texts[lang::kWorldSizeTileLabel] = "1 tile = ";
    texts[lang::kWorldSizeInvalid] = "Please enter a positive whole number!";
    texts[lang::kNewWorldProgressTile] = "Creating tile";
    EXPECT_EQ(WorldSizeLabel(texts), "World size in tiles:\n(1 tile = 512m)");
    // Which tile of how many, not a row and a column that read as "2 of 1".
    EXPECT_EQ(TileProgressText(texts, kLanguageEnglish, 2, 16), "Creating tile 2 of 16");
    // The German call gets "von" while the table entry stays English, so the word between the two
    // numbers follows the language argument, not the table.
    EXPECT_EQ(TileProgressText(texts, kLanguageGerman, 16, 16), "Creating tile 16 von 16");
    // Every refusal names the range, 0 as well as 129.
    EXPECT_EQ(WorldSizeMessage(texts),
              "Please enter a positive whole number!\n(1 - " + std::to_string(world::MaxTilesPerSide) + ")");
}

// With 2 MB + 1 byte needed, the needed figure rounds up to 3 MB, and 1 MB - 1 byte free is shown
// as 1 MB.
TEST(WorldUiTextsTest, DiskSpaceMessageRoundsNeededUpAndNamesBothFigures) {
    const std::uint64_t mb = 1024 * 1024;
    EXPECT_EQ(DiskSpaceMessage(kLanguageEnglish, 2 * mb + 1, mb - 1),
              "Not enough free disk space for the new world.\nNeeded: 3 MB, free: 1 MB");
    const std::string german = DiskSpaceMessage(kLanguageGerman, 32 * mb, 0);
    EXPECT_NE(german.find("32 MB"), std::string::npos);
    EXPECT_NE(german.find("0 MB"), std::string::npos);
}

// A 3 x 3 world with 2 trees and 17 objects outside it: the listed markers are printed in order,
// and the last argument true adds ", ..." after them.
TEST(WorldUiTextsTest, OutsideRecordsMessageCountsAndNamesTheMarkers) {
    EXPECT_EQ(OutsideRecordsMessage(kLanguageEnglish, 3, 2, 17, {{5, 0}, {-1, 2}}, true),
              "2 trees and 17 objects lie under tile markers outside the 3 x 3 world: (5, 0), (-1, 2), ..."
              "\nThey are not shown, and saving the world drops them.");
    // With language index 0 and the flag false, only the count phrase is checked.
    EXPECT_NE(OutsideRecordsMessage(0, 3, 0, 1, {{3, 3}}, false).find("0 B\xE4ume und 1 Objekte"), std::string::npos);
}

// Every tile problem reads wholly in the chosen language; only the engine's own words stay.
TEST(WorldUiTextsTest, TileProblemsAreWhollyInTheChosenLanguage) {
    using world::TileFileFault;
    using world::TileProblemKind;
    // One DamagedFile problem for each fault from Unreadable to MapsDamaged, counted through the
    // enum's integer values, each with a cut-off of 100000 of 219691 bytes and the detail "EIO".
    std::vector<world::TileProblem> problems;
    for (int fault = static_cast<int>(TileFileFault::Unreadable); fault <= static_cast<int>(TileFileFault::MapsDamaged);
         ++fault)
        problems.push_back({TileProblemKind::DamagedFile, {0, 1}, "terrain0X1_00000000.Dat",
                            {static_cast<TileFileFault>(fault), 100000, 219691, "EIO"}, {}});
    // Each of these eight kinds carries "ENGINE" as the engine's own text, which must appear
    // unchanged in its line.
    for (TileProblemKind kind : {TileProblemKind::TerrainFailed, TileProblemKind::BodyFailed,
                                 TileProblemKind::BatchFailed, TileProblemKind::ObjectsFailed,
                                 TileProblemKind::UpdateFailed, TileProblemKind::FreeFailed,
                                 TileProblemKind::EditsNotKept, TileProblemKind::NotSaved})
        problems.push_back({kind, {2, 3}, {}, {}, "ENGINE"});

    // Both tables start empty and are filled only by FillAddedEntries, so every word checked below
    // comes from that function.
    LanguageTable german{}, english{};
    FillAddedEntries(german, kLanguageGerman);
    FillAddedEntries(english, kLanguageEnglish);
    const std::string germanLines = TileProblemLines(german, problems);
    const std::string englishLines = TileProblemLines(english, problems);
    // The English cut-off text goes on to say that the file is kept; the German check stops after
    // the part about the tile being shown flat.
    EXPECT_NE(germanLines.find("\"terrain0X1_00000000.Dat\": die Datei ist abgeschnitten (100000 von 219691 Bytes); "
                               "die Kachel wird flach gezeigt"),
              std::string::npos)
        << germanLines;
    EXPECT_NE(englishLines.find("\"terrain0X1_00000000.Dat\": the file is cut off (100000 of 219691 bytes); the tile "
                                "is shown flat and its file is kept"),
              std::string::npos)
        << englishLines;
    EXPECT_NE(germanLines.find("Kachel 2/3: ihre B\xE4ume"), std::string::npos) << germanLines;
    EXPECT_NE(englishLines.find("Tile 2/3: its trees could not be batched"), std::string::npos) << englishLines;

    // The two texts are read line by line together, and the line count is also used as the index
    // into problems, so each problem must produce exactly one line and in the same order; the
    // check after the loop confirms the count.
    std::size_t lines = 0;
    std::istringstream germanStream(germanLines), englishStream(englishLines);
    for (std::string de, en; std::getline(germanStream, de) && std::getline(englishStream, en); ++lines) {
        EXPECT_NE(de, en);
        // A German line holding any of these English words would mean that an entry fell back to
        // English.
        for (const char* english : {"the ", "file", "tile", "could not", "its "})
            EXPECT_EQ(de.find(english), std::string::npos) << de;
        for (const std::string* line : {&de, &en}) {
            // A leftover '%' would be a placeholder that was never filled in.
            EXPECT_EQ(line->find('%'), std::string::npos) << *line;
            // DamagedFile lines are exempt from carrying "EIO"; every other kind must carry
            // "ENGINE".
            EXPECT_TRUE(line->find("EIO") != std::string::npos || line->find("ENGINE") != std::string::npos ||
                        problems[lines].kind == TileProblemKind::DamagedFile)
                << *line;
        }
    }
    EXPECT_EQ(lines, problems.size());
}

// With 2 tiles per side there are 2 x 2 = 4 tiles, one step each.
TEST(WorldProgressTest, RangesCoverEveryStep) {
    // Size file, tiles, two text files, camera.
    EXPECT_EQ(NewWorldProgressMaximum(2),
              kNewWorldSizeFileSteps + 4 + 2 * kNewWorldTextFileSteps + kWorldCameraSteps);
    // A fixed total for one tile, so any change to a step constant shows up here.
    EXPECT_EQ(NewWorldProgressMaximum(1), 41);
    EXPECT_EQ(OpenWorldProgressMaximum(3), 2 * OpenWorldFileSteps(3) + kWorldCameraSteps);
}

// Five markers that share the same one-step file add only 1 between them, and a later catch-up or
// a lower target leaves the value as it is.
TEST(WorldProgressTest, MarkersBeyondAFilesShareNeitherOverrunNorRewind) {
    ProgressTrack track(OpenWorldProgressMaximum(1));  // 12: two files of 1 step, camera 10
    for (int marker = 0; marker < 5; ++marker) track.Advance(1, 1);
    EXPECT_EQ(track.value(), 1);
    track.AdvanceTo(1, 1);  // the catch-up after the file: nothing left to add
    EXPECT_EQ(track.value(), 1);
    track.AdvanceTo(0, 2);  // never backwards
    EXPECT_EQ(track.value(), 1);
    track.AdvanceTo(2, 2);
    // The camera steps fill the track exactly to its maximum, and the Advance(100) below is
    // clamped there.
    track.Advance(kWorldCameraSteps);
    EXPECT_EQ(track.value(), track.maximum());
    track.Advance(100);
    EXPECT_EQ(track.value(), track.maximum());
}

// A folder chosen for a new world: an old world's entries (text files, tiles, session, the
// save's leftovers) are told from the user's own files, and the question names both.
TEST(WorldFolderContentsTest, ToldApartAndNamedInTheQuestion) {
    test::TempDir folder;
    // A missing folder and an empty one both read as empty contents.
    EXPECT_TRUE(ReadWorldFolderContents(folder / "not there").empty());
    EXPECT_TRUE(ReadWorldFolderContents(folder.path()).empty());
    // "terrainAX0_00000000.Dat" has a letter where a number belongs, so it counts among the user's
    // files, as do "notes.txt" and the .png.
    for (const char* name : {"weltGroesse.txt", "Objekte.txt", "terrain0X0_00000000.Dat", "terrain12X3_00000000.Dat",
                             ".Speichern.fertig", ".Baeume.txt.saving", "notes.txt", "terrain0X0.png",
                             "terrainAX0_00000000.Dat"})
        test::WriteFile(folder / name, "x");
    std::filesystem::create_directory(folder / ".Sitzung");
    std::filesystem::create_directory(folder / "Bilder");

    const WorldFolderContents contents = ReadWorldFolderContents(folder.path());
    // The entries are expected in byte order, with the dot names first and uppercase before
    // lowercase.
    EXPECT_EQ(contents.worldEntries,
              (std::vector<std::string>{".Baeume.txt.saving", ".Sitzung", ".Speichern.fertig", "Objekte.txt",
                                        "terrain0X0_00000000.Dat", "terrain12X3_00000000.Dat", "weltGroesse.txt"}));
    EXPECT_EQ(contents.worldTextFiles, (std::vector<std::string>{"Objekte.txt", "weltGroesse.txt"}));
    EXPECT_EQ(contents.tileFiles, 2);
    EXPECT_EQ(contents.otherEntries, 4);  // notes, the image, the odd tile name, the folder

    // The three dot entries are counted as "3 session and save files", apart from the two named
    // text files and the tile count.
    const std::string question = ReplaceFolderQuestion(kLanguageEnglish, "/w/old", contents);
    EXPECT_EQ(question,
              "The folder already holds files:\n/w/old\n"
              "Replaced: the world in it (Objekte.txt, weltGroesse.txt, 2 tile files, 3 session and save files).\n"
              "4 other files stay beside the new world.\nCreate the new world in this folder?");
    WorldFolderContents othersOnly;
    othersOnly.otherEntries = 1;
    // With no world entries the "Replaced" line is left out, and only the other-files line and the
    // question remain.
    EXPECT_EQ(ReplaceFolderQuestion(kLanguageGerman, "/w", othersOnly),
              "Der Ordner enth\xE4lt bereits Dateien:\n/w\n1 andere Dateien bleiben neben der neuen Welt liegen.\n"
              "Die neue Welt in diesem Ordner erstellen?");
}

// An old world set aside for a new one comes back whole when the new one is given up, and goes
// when it is finished; a folder the run made goes again with it.
TEST(NewWorldRunTest, SetAsideComesBackOnUndoAndGoesOnFinish) {
    test::TempDir parent;
    // The folder is rebuilt for each pass so that the undo pass and the finish pass start from the
    // same old world.
    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "finish" : "undo");
        const std::filesystem::path folder = parent / "old";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        // The old and new size files differ only in their number, which tells which of them
        // survived.
        test::WriteFile(folder / "weltGroesse.txt", "9\r\n");
        test::WriteFile(folder / "terrain8X8_00000000.Dat", "old tile");
        test::WriteFile(folder / "notes.txt", "mine");
        NewWorldRun run(folder);
        std::string error;
        // "gone.txt" does not exist, yet SetAside still succeeds, so names that are missing are
        // passed over.
        ASSERT_TRUE(run.SetAside({"weltGroesse.txt", "terrain8X8_00000000.Dat", "gone.txt"}, &error)) << error;
        EXPECT_FALSE(std::filesystem::exists(folder / "terrain8X8_00000000.Dat"));
        // This marks the size file as the run's own before the new one is written, so that Undo
        // can put the old one back.
        run.NoteSizeFile();
        test::WriteFile(folder / "weltGroesse.txt", "1\r\n");
        test::WriteFile(folder / "terrain0X0_00000000.Dat", "new tile");
        // Only the created tiles that are noted here are removed by Undo.
        run.NoteCreated(folder / "terrain0X0_00000000.Dat");
        if (finish) {
            run.Finish();
            EXPECT_EQ(test::ReadFile(folder / "weltGroesse.txt"), "1\r\n");
            EXPECT_FALSE(std::filesystem::exists(folder / "terrain8X8_00000000.Dat"));
        } else {
            run.Undo();
            EXPECT_EQ(test::ReadFile(folder / "weltGroesse.txt"), "9\r\n");
            EXPECT_EQ(test::ReadFile(folder / "terrain8X8_00000000.Dat"), "old tile");
            EXPECT_FALSE(std::filesystem::exists(folder / "terrain0X0_00000000.Dat"));
        }
        EXPECT_EQ(test::ReadFile(folder / "notes.txt"), "mine");
        // In both passes the set-aside folder is gone afterwards and the user's file is untouched.
        EXPECT_FALSE(std::filesystem::exists(folder / kSetAsideFolderName));
    }

    // Neither "a" nor "fresh" exists yet, so CreateFolder has to make both; after Undo only
    // "fresh" is checked to be gone.
    const std::filesystem::path fresh = parent / "a" / "fresh";
    NewWorldRun run(fresh);
    std::string error;
    ASSERT_TRUE(run.CreateFolder(&error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(fresh));
    run.Undo();
    EXPECT_FALSE(std::filesystem::exists(fresh));
}

}  // namespace
}  // namespace orv::app
