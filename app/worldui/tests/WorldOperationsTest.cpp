/*
 * Drives WorldOperations through hooks that record every message, question, folder answer,
 * progress step and opened world, so each test can check exactly what the user would have seen.
 * The size window runs its own modal loop, so SizeWindowUser acts on it from a timer, one queued
 * action per tick. The progress hook snapshots the progress window as each step is reported, which
 * lets tests compare what was sent with what was shown and also close the window mid-run. TearDown
 * releases the operations, the streamer and the camera in that order, and then checks that no
 * bodies, fatal errors or windows are left.
 */
#include "support/WorldFixture.h"

#include "app/core/Identifiers.h"
#include "app/core/EditorMode.h"
#include "app/qt/Gadgets.h"
#include "app/qt/Text.h"
#include "app/worldui/qt/FolderRequester.h"
#include "app/worldui/qt/WorldOperations.h"
#include "support/QtApplication.h"
#include "support/TempDir.h"
#include "world/core/TerrainFileName.h"
#include "world/core/Autosave.h"
#include "world/core/WorldSession.h"
#include "world/ogre/Autosaver.h"
#include "world/ogre/TileStreamer.h"
#include "world/ogre/TileTerrain.h"
#include <Terrain/OgreTerrain.h>

#include <unistd.h>

#include <OgreCamera.h>
#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <btBulletDynamicsCommon.h>

#include <deque>
#include <list>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using app::WorldOperations;

// Returns only a visible top-level window carrying that window id, so a window that was closed but
// not yet destroyed counts as gone.
QWidget* OpenWindow(int id) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (app::WindowIdOf(widget) == id && widget->isVisible()) return widget;
    return nullptr;
}

// Acts on the size window as its user would, one action per tick, while the operation under
// test waits in the window's own loop.
class SizeWindowUser {
public:
    using Action = std::function<void(QWidget* window)>;

    // NewWorld blocks inside the size window's loop, so the actions must come from the event loop
    // itself; a 15 ms timer is enough for that.
    SizeWindowUser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* window = OpenWindow(app::window::kWorldSize);
            // Ticks before the size window appears, or after the queue is empty, do nothing, so
            // queued actions wait for the window instead of being lost.
            if (!window || actions_.empty()) return;
            // Moved out before popping so the action stays alive while it runs.
            Action next = std::move(actions_.front());
            actions_.pop_front();
            next(window);
        });
        timer_.start(15);
    }

    // Replaces the entry's whole text, as the validator would see it after the user retyped it.
    SizeWindowUser& Type(const std::string& text) {
        actions_.push_back([text](QWidget* window) {
            app::FindGadget<QLineEdit>(window, app::gadget::kWorldSizeInput)->setText(QString::fromStdString(text));
        });
        return *this;
    }
    SizeWindowUser& Click() {
        actions_.push_back(
            [](QWidget* window) { app::FindGadget<QPushButton>(window, app::gadget::kWorldSizeButton)->click(); });
        return *this;
    }
    SizeWindowUser& Then(Action action) {
        actions_.push_back(std::move(action));
        return *this;
    }
    SizeWindowUser& CloseBox() {
        actions_.push_back([](QWidget* window) { window->close(); });
        return *this;
    }
    // True once every queued action has run; tests check this to be sure the window really
    // received each one.
    bool done() const { return actions_.empty(); }

private:
    QTimer timer_;
    std::deque<Action> actions_;
};

// Serves both for messages and for yes/no questions: a title and a text.
struct Message {
    std::string title, text;
};

// text, value and maximum are what the hook was given. The shown fields are read from the progress
// window at that moment and stay at -1 when no progress window is open.
struct Step {
    std::string text;
    int64_t value, maximum;
    // What window 3 shows at that moment.
    std::string shownText;
    int shownValue = -1, shownMaximum = -1;
    bool exposed = false;  // the window could be seen at that moment
};

constexpr int64_t kViewDistance = 256;

class WorldOperationsTest : public testing::Test {
protected:
    // Each language entry is set to "entry <index>", so expected texts are built with Text(n) and
    // a wrong entry shows up by its number.
    void SetUp() override {
        for (size_t i = 0; i < texts.size(); ++i) texts[i] = "entry " + std::to_string(i);
        Rig().FillMeshTable(world.meshTable);
        // The streamer gets the same SessionSlot as the operations, so sessions opened by either
        // side are seen by the other.
        streamer = std::make_unique<world::TileStreamer>(world::EngineScene{Rig().scene(), Rig().physics()}, world,
                                                         Rules(), kViewDistance,
                                                         std::vector<std::string>{Rig().assets().string()}, sessions);
        app::WorldUiHooks hooks;
        hooks.showMessage = [this](std::string_view title, std::string_view text) {
            messages.push_back({std::string(title), std::string(text)});
        };
        // Answers are used up in order; when none is left it returns an empty string, which the
        // operations treat as a cancelled requester.
        hooks.askFolder = [this](std::string_view title) {
            requesterTitles.emplace_back(title);
            if (folderAnswers.empty()) return std::string();
            std::string answer = folderAnswers.front();
            folderAnswers.pop_front();
            return answer;
        };
        // Records the question and answers with replaceAnswer, which defaults to yes.
        hooks.askYesNo = [this](std::string_view title, std::string_view text) {
            questions.push_back({std::string(title), std::string(text)});
            return replaceAnswer;
        };
        hooks.worldOpened = [this](const app::WorldOpened& result) { opened.push_back(result); };
        hooks.askRecover = [this] {
            ++recoverQuestions;
            return recoverAnswer;
        };
        hooks.fatal = [this](const std::string& message) { fatal.push_back(message); };
        // The window is read inside the hook, so each step is compared with what the window shows
        // right then, not after the run has finished.
        hooks.progressed = [this](std::string_view text, int64_t value, int64_t maximum) {
            Step step{std::string(text), value, maximum, {}, -1, -1};
            if (QWidget* window = OpenWindow(app::window::kProgress)) {
                step.shownText = app::FromQString(app::FindGadget<QLabel>(window, app::gadget::kProgressText)->text());
                const auto* bar = app::FindGadget<QProgressBar>(window, app::gadget::kProgressBar);
                step.shownValue = bar->value();
                step.shownMaximum = bar->maximum();
                step.exposed = window->windowHandle() && window->windowHandle()->isExposed();
                // Every step also checks the progress window's fixed 400 x 90 size.
                EXPECT_EQ(window->size(), QSize(400, 90));
                // Gives a test the chance to act in the middle of a run, for example to close the
                // window at a chosen tile.
                if (onStep) onStep(step, window);
            }
            steps.push_back(step);
        };
        // There is no main window, so the operations' windows are centred on the primary screen.
        ops = std::make_unique<WorldOperations>(nullptr, texts, app::kLanguageEnglish, world, *streamer, sessions,
                                                app::WorldUiScene{Rig().scene(), Rig().window(), kViewDistance, ""},
                                                mode, hooks);
    }

    // The camera is fetched before ops goes, since only ops can report it. ops and streamer are
    // released before the camera and its scene node are removed from the shared rig scene, so the
    // next test starts with no camera.
    void TearDown() override {
        Ogre::Camera* camera = ops->camera();
        ops.reset();
        streamer.reset();
        if (camera) {
            Ogre::SceneNode* node = camera->getParentSceneNode();
            Rig().scene()->destroyCamera(camera);
            if (node) Rig().scene()->destroySceneNode(node);
        }
        // Every tile's ground body must have been removed from the shared physics world when the
        // world was released.
        EXPECT_EQ(Rig().physics()->getNumCollisionObjects(), 0) << "bodies left behind";
        EXPECT_TRUE(fatal.empty());
        // Each test must leave no size window and no progress window visible.
        EXPECT_EQ(OpenWindow(app::window::kWorldSize), nullptr);
        EXPECT_EQ(OpenWindow(app::window::kProgress), nullptr);
    }

    TileSet LoadedTiles() const { return test::LoadedTiles(world); }

    // Counts objects plus trees in every cell. The fixture world gives 3 trees and 5 objects, so
    // 8.
    int64_t Records() const {
        int64_t count = 0;
        for (const world::WorldTile& tile : world.grid.cells())
            count += static_cast<int64_t>(tile.objects.size() + tile.trees.size());
        return count;
    }

    std::string Text(int entry) const { return texts[static_cast<size_t>(entry)]; }

    // Fixture folders outlive the streamer, which saves loaded tiles when it goes.
    TempDir& NewFolder() { return folders.emplace_back(); }
    // A std::list keeps earlier TempDirs in place as more are added, so the references returned by
    // NewFolder stay valid. It is declared before world and streamer, so it is destroyed after
    // them.
    std::list<TempDir> folders;

    app::LanguageTable texts{};
    world::World world;
    world::SessionSlot sessions;
    std::unique_ptr<world::TileStreamer> streamer;
    app::Milestones milestones;
    // Built from milestones, which is therefore declared just before it.
    app::EditorMode mode{milestones};
    std::unique_ptr<WorldOperations> ops;

    std::vector<Message> messages;
    std::vector<Message> questions;
    bool replaceAnswer = true;
    std::deque<std::string> folderAnswers;
    std::vector<std::string> requesterTitles;
    std::vector<app::WorldOpened> opened;
    int recoverQuestions = 0;
    bool recoverAnswer = true;
    std::vector<std::string> fatal;
    std::vector<Step> steps;
    std::function<void(const Step&, QWidget* window)> onStep;
};

// A 2 x 2 world: two trees on (0, 0) with parts, a standalone stone there, a tree on (1, 1),
// rotations that the engine does not keep and positions it keeps exactly.
void WriteFixtureWorld(const fs::path& folder) {
    // Fields are joined by fs1, and each record ends with CRLF.
    const std::string fs1 = "\x1C";
    auto line = [&](std::initializer_list<std::string> fields) {
        std::string out;
        for (const std::string& field : fields) out += (out.empty() ? "" : fs1) + field;
        return out + "\r\n";
    };
    // A size file of 2 makes a 2 x 2 grid.
    WriteFile(folder / "weltGroesse.txt", "2\r\n");
    // A marker record names the tile for the records that follow it: two trees on (0, 0) and one
    // on (1, 1), 3 in all.
    WriteFile(folder / "Baeume.txt", line({"\xA7", "0", "0"}) + line({"4", "100", "90", "3", "500", "20"}) +
                                         line({"4", "100", "80", "3", "500", "30"}) + line({"\xA7", "1", "1"}) +
                                         line({"4", "7", "7", "3", "9", "1"}));
    // Four objects on (0, 0), two of them at the same position, and one on (1, 1), 5 in all.
    WriteFile(folder / "Objekte.txt",
              line({"\xA7", "0", "0"}) + line({"17001", "10.5", "2", "20.25", "0", "0", "0", "5", "5", "2", "1", "1"}) +
                  line({"18001", "10.5", "2", "20.25", "0", "0", "0", "5", "5", "3", "1", "1"}) +
                  line({"18001", "40", "1", "40", "0", "0", "0", "5", "4", "3", "0", "1"}) +
                  line({"0", "100", "3", "100", "0", "45", "0", "1", "1", "1", "-1", "-1"}) +
                  line({"\xA7", "1", "1"}) +
                  line({"19001", "600.5", "1", "700.75", "10", "20", "30", "3", "3", "4", "0", "1"}));
}

TEST_F(WorldOperationsTest, NewTwoByTwoWorldWritesItsFilesAndOpensIt) {
    TempDir& folder = NewFolder();
    folderAnswers.push_back(folder.path().string());
    SizeWindowUser user;
    // The first action only inspects the window as it opened: its size, its title, the initial "1"
    // and the label and button texts.
    user.Then([](QWidget* window) {
            EXPECT_EQ(window->size(), QSize(240, 170));
            EXPECT_EQ(app::FromQString(window->windowTitle()), "entry " + std::to_string(app::lang::kWorldSizeTitle)) << "the language's own title";
            EXPECT_EQ(app::FindGadget<QLineEdit>(window, app::gadget::kWorldSizeInput)->text(), "1");
            EXPECT_EQ(app::FindGadget<QLabel>(window, app::gadget::kWorldSizeText)->text(),
                      "entry 21:\n(entry 22512m)");
            EXPECT_EQ(app::FindGadget<QPushButton>(window, app::gadget::kWorldSizeButton)->text(), "entry 23");
        })
        .Type("2")
        .Click();

    ASSERT_TRUE(ops->NewWorld());
    EXPECT_TRUE(user.done());
    EXPECT_TRUE(messages.empty());
    // Exactly one requester is opened, with entry 52 as its title; the size window comes before
    // it.
    EXPECT_EQ(requesterTitles, std::vector<std::string>{Text(52)});

    EXPECT_EQ(ReadFile(folder / "weltGroesse.txt"), "2\r\n");
    for (const char* name : {"Baeume.txt", "Objekte.txt"}) {
        ASSERT_TRUE(fs::exists(folder / name)) << name;
        EXPECT_EQ(fs::file_size(folder / name), 0u) << name;
    }
    int terrainFiles = 0;
    for (int64_t r = 0; r < 2; ++r)
        for (int64_t c = 0; c < 2; ++c) terrainFiles += fs::exists(folder / world::TerrainFileName(r, c));
    EXPECT_EQ(terrainFiles, 4);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++entries;
    // 7 entries: the size file, the two empty text files and four terrain files. Any leftover
    // temporary file would raise the count.
    EXPECT_EQ(entries, 7u) << "no temporary files are left";

    EXPECT_EQ(mode.spielZustand(), app::mode::kEditing);
    EXPECT_EQ(world.tilesPerSide(), 2);
    EXPECT_EQ(world.worldFolder, folder.path().string());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].enableWorldControls);
    EXPECT_EQ(opened[0].camera, ops->camera());
    // After opening, only tile (0, 0) is loaded with this view distance.
    EXPECT_EQ(LoadedTiles(), (TileSet{{0, 0}}));

    // Range n x n + 40, every tile named, and the bar full at the end.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().text, Text(53));
    // The range is n x n + 40, which is 44 for n = 2, and the bar ends full.
    EXPECT_EQ(steps.back().maximum, 44);
    EXPECT_EQ(steps.back().value, 44);
    EXPECT_EQ(steps.back().text, Text(55));
    // Each tile gets its own step, numbered from 1 to n x n.
    for (const char* tile : {" 1 of 4", " 2 of 4", " 3 of 4", " 4 of 4"}) {
        const std::string text = Text(54) + tile;
        EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [&](const Step& s) { return s.text == text; })) << text;
    }
    // The bar never moves backwards.
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i].value, steps[i - 1].value);
    // The window shows each step as it happens, from before the first tile on.
    for (const Step& step : steps) {
        // The very first step, entry 53, may be reported before the window is exposed, so the
        // exposure check skips it; every step must still match what the window shows.
        if (step.text != Text(53)) {
            EXPECT_TRUE(step.exposed) << step.text;
        }
        EXPECT_EQ(step.shownText, step.text);
        EXPECT_EQ(step.shownValue, step.value);
        EXPECT_EQ(step.shownMaximum, step.maximum);
    }
}

TEST_F(WorldOperationsTest, SizeWindowRefusesWhatIsNoSizeAndItsCloseBoxChangesNothing) {
    SizeWindowUser user;
    // "0", an empty entry and "129" are each refused with a message, and the window stays up. The
    // close box then ends the run.
    user.Type("0").Click().Type("").Click().Type("129").Click().CloseBox();

    EXPECT_FALSE(ops->NewWorld());
    EXPECT_TRUE(user.done());
    ASSERT_EQ(messages.size(), 3u);
    for (const Message& message : messages) EXPECT_EQ(message.title, Text(18));
    // Each refusal names the allowed range, 1 to 128.
    for (const Message& message : messages) EXPECT_EQ(message.text, Text(51) + "\n(1 - 128)");
    // A refused or closed size window never reaches the folder requester.
    EXPECT_TRUE(requesterTitles.empty());
    EXPECT_EQ(mode.spielZustand(), app::mode::kNoWorld);
    EXPECT_EQ(world.tilesPerSide(), 0);
    EXPECT_TRUE(opened.empty());
}

TEST_F(WorldOperationsTest, CancelledRequesterKeepsTheOpenWorldAndItsFolder) {
    TempDir& folder = NewFolder();
    WriteFixtureWorld(folder.path());
    ASSERT_TRUE(ops->OpenWorldFolder(folder.path().string()));
    const TileSet loaded = LoadedTiles();

    SizeWindowUser user;
    user.Type("1").Click();
    // The size is accepted, but no folder answer is queued, so both requesters count as cancelled.
    EXPECT_FALSE(ops->NewWorld());
    EXPECT_FALSE(ops->OpenWorld());

    // Two requesters: entry 52 for the new world and entry 56 for opening.
    EXPECT_EQ(requesterTitles, (std::vector<std::string>{Text(52), Text(56)}));
    EXPECT_EQ(mode.spielZustand(), app::mode::kEditing);
    EXPECT_EQ(world.worldFolder, folder.path().string());
    EXPECT_EQ(world.tilesPerSide(), 2);
    EXPECT_EQ(LoadedTiles(), loaded);
    EXPECT_EQ(Records(), 3 + 5);
}

// Opening and saving twice must give the same text files, so what the loader reads and what the
// saver writes must match field for field.
TEST_F(WorldOperationsTest, OpenSaveOpenSaveGivesIdenticalTextFiles) {
    TempDir& folder = NewFolder();
    WriteFixtureWorld(folder.path());

    // The first open comes from the command line.
    ASSERT_TRUE(ops->OpenWorldFolder(folder.path().string()));
    EXPECT_TRUE(requesterTitles.empty());
    EXPECT_EQ(mode.spielZustand(), app::mode::kEditing);
    EXPECT_EQ(world.tilesPerSide(), 2);
    EXPECT_EQ(Records(), 3 + 5);
    EXPECT_EQ(LoadedTiles(), (TileSet{{0, 0}}));
    ASSERT_EQ(world.grid.cell(0, 0).objects.size(), 4u);
    EXPECT_NE(world.grid.cell(0, 0).objects.front().entity, nullptr);
    // Opening a 2 x 2 world has a range of 2 x 4 + 10 = 18, and the bar ends full.
    EXPECT_EQ(steps.back().maximum, 2 * 4 + 10);
    EXPECT_EQ(steps.back().value, 2 * 4 + 10);

    ASSERT_TRUE(ops->SaveWorld());
    const std::string trees = ReadFile(folder / "Baeume.txt");
    const std::string objects = ReadFile(folder / "Objekte.txt");
    EXPECT_EQ(trees, ReadFile(folder / "Baeume.txt"));
    // The object's position is written back in the same decimal form it was read in.
    EXPECT_NE(objects.find("17001\x1C" "10.5\x1C" "2\x1C" "20.25\x1C"), std::string::npos) << objects;

    folderAnswers.push_back(folder.path().string());
    // The second open goes through the requester and replaces the open world.
    ASSERT_TRUE(ops->OpenWorld());
    EXPECT_EQ(requesterTitles, std::vector<std::string>{Text(56)});
    EXPECT_EQ(Records(), 3 + 5);
    ASSERT_TRUE(ops->SaveWorld());
    EXPECT_EQ(ReadFile(folder / "Baeume.txt"), trees);
    EXPECT_EQ(ReadFile(folder / "Objekte.txt"), objects);
    EXPECT_EQ(ReadFile(folder / "weltGroesse.txt"), "2\r\n");
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[0].enableWorldControls);
    // Controls are enabled only when no world was open before, so only the first open asks for
    // them.
    EXPECT_FALSE(opened[1].enableWorldControls);
}

// A world bigger than a new one may be opens; what its files hold outside its grid, and a tile
// file the terrain cannot read, are named when it opens; nothing of it is written by opening,
// flying away or leaving it unsaved.
TEST_F(WorldOperationsTest, OpeningSaysWhatItCannotShowAndWritesNothing) {
    TempDir& folder = NewFolder();
    const std::string marker = "\xA7\x1C";
    // The size 130 is larger than the 128 that a new world allows, yet the world still opens.
    WriteFile(folder / "weltGroesse.txt", "130\r\n");
    // The tree under the marker (200, 0) lies outside the grid; the one under (1, 1) is kept.
    WriteFile(folder / "Baeume.txt", marker + "200\x1C" "0\r\n4\x1C" "1\r\n" + marker + "1\x1C" "1\r\n4\x1C" "1\r\n");
    // Both objects lie under the marker (131, 5), outside the grid.
    WriteFile(folder / "Objekte.txt", marker + "131\x1C" "5\r\n0\x1C" "1\r\n0\x1C" "2\r\n");
    WriteFile(folder / world::TerrainFileName(0, 0), "not a terrain");
    // The damage message gets a template whose placeholders the test can spot in the output.
    texts[app::lang::kTileFileDamaged] = "%1: %2";
    texts[app::lang::kTileFileNotTerrain] = "no terrain";

    ASSERT_TRUE(ops->OpenWorldFolder(folder.path().string()));
    EXPECT_EQ(world.tilesPerSide(), 130);
    EXPECT_EQ(world.grid.cell(1, 1).trees.size(), 1);
    // Two messages, in this order: the records outside the grid first, then the unreadable tile
    // file.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text,
              "1 trees and 2 objects lie under tile markers outside the 130 x 130 world: (200, 0), (131, 5)"
              "\nThey are not shown, and saving the world drops them.");
    EXPECT_NE(messages[1].text.find(world::TerrainFileName(0, 0) + ": no terrain"), std::string::npos) << messages[1].text;

    // Clearing without saving must write nothing: the folder still holds exactly the four files
    // that were put there.
    ops->ClearWorld();
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path())) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"weltGroesse.txt", "Baeume.txt", "Objekte.txt",
                                            world::TerrainFileName(0, 0)}));
    EXPECT_EQ(ReadFile(folder / world::TerrainFileName(0, 0)), "not a terrain");
}

TEST_F(WorldOperationsTest, FolderWithoutReadableSizeShowsTheMessageAndLeavesNoWorld) {
    // Each case is a folder with no size file or an unreadable one, opened from a given editor
    // mode, with or without a world already open.
    struct Case {
        const char* sizeFile;  // null: none
        int64_t modeBefore;
        bool worldOpenBefore;
        int64_t modeAfter;
    } cases[] = {
        {nullptr, app::mode::kNoWorld, false, app::mode::kNoWorld},
        {"0\r\n", app::mode::kNoWorldDialog, false, app::mode::kNoWorldDialog},
        {"x\r\n", app::mode::kEditing, true, app::mode::kNoWorld},
        {nullptr, app::mode::kWorldDialog, true, app::mode::kNoWorldDialog},
    };
    TempDir& good = NewFolder();
    WriteFixtureWorld(good.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modeBefore);
        messages.clear();
        if (c.worldOpenBefore) {
            ASSERT_TRUE(ops->OpenWorldFolder(good.path().string()));
        }
        // Sets whether a secondary window is open, as the case's mode before implies.
        ASSERT_TRUE(mode.FollowWindows(app::SecondaryWindowOpen(c.modeBefore)));
        TempDir& bad = NewFolder();
        if (c.sizeFile) WriteFile(bad / "weltGroesse.txt", c.sizeFile);

        EXPECT_FALSE(ops->OpenWorldFolder(bad.path().string()));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].title, Text(18));
        EXPECT_EQ(messages[0].text, Text(59));
        // A world that was open is released even though the new one failed; the secondary window's
        // state is kept in the mode after.
        EXPECT_EQ(mode.spielZustand(), c.modeAfter);
        EXPECT_EQ(world.tilesPerSide(), 0);
        EXPECT_EQ(Rig().physics()->getNumCollisionObjects(), 0);
        EXPECT_FALSE(streamer->HasWorldFolder());
        // A failed open writes nothing into the folder. SaveWorld then has no world, so it returns
        // false and still writes nothing.
        EXPECT_FALSE(fs::exists(bad / "Baeume.txt"));
        // Nothing to save now, and nothing is written anywhere.
        EXPECT_FALSE(ops->SaveWorld());
        EXPECT_FALSE(fs::exists(bad / "Baeume.txt"));
    }
}

TEST_F(WorldOperationsTest, NewWorldBehindASecondaryWindowReleasesTheOpenWorld) {
    TempDir& first = NewFolder();
    TempDir& second = NewFolder();
    WriteFixtureWorld(first.path());
    ASSERT_TRUE(ops->OpenWorldFolder(first.path().string()));
    // A secondary window is now in front of the world, so the mode is the world-dialog one.
    ASSERT_TRUE(mode.FollowWindows(true));

    folderAnswers.push_back(second.path().string());
    SizeWindowUser user;
    user.Type("1").Click();
    ASSERT_TRUE(ops->NewWorld());

    EXPECT_EQ(mode.spielZustand(), app::mode::kWorldDialog) << "the secondary window is still open";
    EXPECT_EQ(world.tilesPerSide(), 1);
    EXPECT_EQ(Records(), 0);
    // The released world's folder is remembered as the previous one.
    EXPECT_EQ(world.previousWorldFolder, first.path().string()) << "the folder of the world released";
    EXPECT_EQ(LoadedTiles(), (TileSet{{0, 0}}));
    // A single body remains: the ground of the new world's only tile.
    EXPECT_EQ(Rig().physics()->getNumCollisionObjects(), 1) << "only the new tile's ground";
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_FALSE(opened[1].enableWorldControls);
    // 1 x 1 + 40 = 41.
    EXPECT_EQ(steps.back().maximum, 41);
}

// The folder held an older world: its size file and a tile file that a new world keeps.
TEST_F(WorldOperationsTest, TheProgressCloseBoxCancelsANewWorldAndLeavesTheFolderAsItWas) {
    TempDir& folder = NewFolder();
    // An old size of 7 and a tile (2, 2) that a 3 x 3 world also writes, so cancelling must
    // restore the old file rather than just delete the new one.
    WriteFile(folder / "weltGroesse.txt", "7\r\n");
    WriteFile(folder / world::TerrainFileName(2, 2), "an older tile");
    folderAnswers.push_back(folder.path().string());
    SizeWindowUser user;
    user.Type("3").Click();
    // The window is closed while the fourth of nine tiles is reported.
    const std::string closeAt = Text(54) + " 4 of 9";
    onStep = [&](const Step& step, QWidget* window) {
        // The close comes from inside the progress hook, so the run sees the close request before
        // it goes on to the next tile.
        if (step.text == closeAt) window->close();
    };

    EXPECT_FALSE(ops->NewWorld());
    EXPECT_TRUE(messages.empty()) << "cancelling is no failure";
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(mode.spielZustand(), app::mode::kNoWorld);
    EXPECT_EQ(world.tilesPerSide(), 0);
    EXPECT_EQ(LoadedTiles(), TileSet{});
    // It stopped at the tile it was on.
    EXPECT_FALSE(std::any_of(steps.begin(), steps.end(), [&](const Step& s) { return s.text == Text(54) + " 5 of 9"; }));
    EXPECT_EQ(questions.size(), 1u) << "the older world was named before it was set aside";

    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.path())) left.insert(entry.path().filename().string());
    // Only the old world's two files remain, with their old contents; every file the run made is
    // gone.
    EXPECT_EQ(left, (std::set<std::string>{"weltGroesse.txt", world::TerrainFileName(2, 2)}));
    EXPECT_EQ(ReadFile(folder / "weltGroesse.txt"), "7\r\n");
    EXPECT_EQ(ReadFile(folder / world::TerrainFileName(2, 2)), "an older tile");
}

// A folder that holds a world and the user's own file: the question names what goes. No leaves
// everything as it was; yes gives a new world that keeps nothing of the old one, its edited
// tile and its tiles beyond the new size included, and leaves the user's file alone.
TEST_F(WorldOperationsTest, NewWorldReplacesAnOldWorldWholeOrNotAtAll) {
    TempDir& folder = NewFolder();
    WriteFixtureWorld(folder.path());
    WriteFile(folder / world::TerrainFileName(0, 0), "the old relief");
    // Tile (1, 1) lies beyond the new 1 x 1 size, so answering yes must remove it rather than
    // overwrite it.
    WriteFile(folder / world::TerrainFileName(1, 1), "an old tile");
    WriteFile(folder / "notes.txt", "mine");
    // No is tried first, so that yes then finds the folder unchanged.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        replaceAnswer = yes;
        questions.clear();
        folderAnswers.push_back(folder.path().string());
        SizeWindowUser user;
        user.Type("1").Click();
        EXPECT_EQ(ops->NewWorld(), yes);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].title, Text(60));
        EXPECT_NE(questions[0].text.find(folder.path().string()), std::string::npos) << questions[0].text;
        // The question lists the text files and the count of tile files it will replace: (0, 0)
        // and (1, 1).
        EXPECT_NE(questions[0].text.find("Baeume.txt, Objekte.txt, weltGroesse.txt, 2 tile files"), std::string::npos)
            << questions[0].text;
        // notes.txt is not part of a world, so it is only counted as staying.
        EXPECT_NE(questions[0].text.find("1 other files stay"), std::string::npos) << questions[0].text;
        EXPECT_EQ(ReadFile(folder / "notes.txt"), "mine");
    }
    // The old world is gone whole: one new tile, empty texts, the new size.
    EXPECT_EQ(mode.spielZustand(), app::mode::kEditing);
    EXPECT_EQ(ReadFile(folder / "weltGroesse.txt"), "1\r\n");
    EXPECT_EQ(ReadFile(folder / "Baeume.txt"), "");
    EXPECT_EQ(ReadFile(folder / "Objekte.txt"), "");
    EXPECT_NE(ReadFile(folder / world::TerrainFileName(0, 0)), "the old relief");
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.path())) left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"weltGroesse.txt", "Baeume.txt", "Objekte.txt", "notes.txt",
                                           world::TerrainFileName(0, 0)}));
}

// A path typed that does not exist yet is the new world's folder; it is made.
TEST_F(WorldOperationsTest, NewWorldMakesTheFolderTyped) {
    TempDir& parent = NewFolder();
    const fs::path folder = parent / "world1";
    folderAnswers.push_back(folder.string());
    SizeWindowUser user;
    user.Type("1").Click();
    ASSERT_TRUE(ops->NewWorld());
    // A folder that did not exist holds nothing, so no replace question is asked.
    EXPECT_TRUE(questions.empty()) << "nothing there to replace";
    EXPECT_EQ(ReadFile(folder / "weltGroesse.txt"), "1\r\n");
    EXPECT_TRUE(fs::exists(folder / world::TerrainFileName(0, 0)));
}

TEST_F(WorldOperationsTest, NewWorldIntoAnUnwritableFolderKeepsTheOpenWorld) {
    TempDir& first = NewFolder();
    TempDir& locked = NewFolder();
    WriteFixtureWorld(first.path());
    ASSERT_TRUE(ops->OpenWorldFolder(first.path().string()));
    const TileSet loaded = LoadedTiles();
    const int64_t records = Records();

    // Root writes anywhere: the user without rights is played by dropping them for the call.
    fs::permissions(locked.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    folderAnswers.push_back(locked.path().string());
    SizeWindowUser user;
    user.Type("1").Click();
    // Root ignores permission bits, so the effective user is changed for the call and then
    // restored, which lets the later checks clean up.
    const uid_t uid = ::geteuid();
    if (uid == 0) {
        ASSERT_EQ(::seteuid(65534), 0);
    }
    const bool created = ops->NewWorld();
    if (uid == 0) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    EXPECT_FALSE(created);

    ASSERT_EQ(messages.size(), 1u);
    // The message starts with the failure line and names the locked folder.
    EXPECT_EQ(messages[0].text.rfind("The new world could not be created.\n", 0), 0u) << messages[0].text;
    EXPECT_NE(messages[0].text.find(locked.path().string()), std::string::npos) << messages[0].text;
    // The open world is still open and whole.
    EXPECT_EQ(mode.spielZustand(), app::mode::kEditing);
    EXPECT_EQ(world.worldFolder, first.path().string());
    EXPECT_EQ(LoadedTiles(), loaded);
    EXPECT_EQ(Records(), records);
    // The failed run leaves nothing in the locked folder, and the world opened before can still be
    // saved.
    EXPECT_TRUE(fs::is_empty(locked.path()));
    EXPECT_TRUE(ops->SaveWorld());
}

TEST_F(WorldOperationsTest, SaveFailureIsShownNotReportedAsSuccess) {
    TempDir& parent = NewFolder();
    const fs::path folder = parent / "world";
    fs::create_directory(folder);
    WriteFixtureWorld(folder);
    ASSERT_TRUE(ops->OpenWorldFolder(folder.string()));

    // Removing the folder after opening makes every write of the save fail.
    fs::remove_all(folder);
    EXPECT_FALSE(ops->SaveWorld());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, Text(18));
    EXPECT_EQ(messages[0].text.rfind("The world could not be saved.\n", 0), 0u) << messages[0].text;
    // A failed save keeps the world open and editable.
    EXPECT_EQ(mode.spielZustand(), app::mode::kEditing);
}

// A run that ends abnormally after an autosave: the next opening asks. Yes loads the autosave's
// records and terrain; no discards it. The world folder is never touched either way.
TEST_F(WorldOperationsTest, AnAutosaveLeftBehindIsRecoveredOrDiscardedAsAnswered) {
    TempDir& folder = NewFolder();
    WriteFixtureWorld(folder.path());
    const std::string savedObjects = ReadFile(folder / "Objekte.txt");
    const fs::path session = folder / world::SessionFolderName;
    // Yes goes first. Each round ends with ClearWorld, which removes the session, so the no round
    // starts clean.
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        ASSERT_TRUE(ops->OpenWorldFolder(folder.path().string()));
        EXPECT_EQ(recoverQuestions, 0) << "a normal end left no session behind";
        // Edits: a stone on (0, 0) and a raised point there.
        world.grid.cell(0, 0).objects.append(world::PlacedObject{.meshId = 0, .kind = world::Spielerstein,
                                                                 .treeMember = world::TreeMemberStandalone,
                                                                 .x = 77, .y = 1, .z = 88});
        // Edits both kinds of data: a record added to the cell and a changed height in the loaded
        // tile's terrain.
        Ogre::TerrainGroup* group = world::ToTerrainGroup(world.grid.cell(0, 0).terrain);
        world::TileTerrain(group)->getHeightData()[0] = 42.5f;
        world::MarkTileEdited(world.grid.cell(0, 0));

        {
            // Scoped so the autosaver and its writer are finished before the world is reopened.
            world::Autosaver autosaver(sessions, world);
            if (yes) {
                // Taken a step at a time, written on the writer's thread.
                autosaver.Begin();
                // At most ten steps; Abandon then waits for the writer, and TakeFinished must
                // still report an autosave that succeeded.
                for (int step = 0; step < 10 && autosaver.Busy(); ++step) autosaver.Step();
                autosaver.Abandon();  // waits for the writer
            } else {
                std::string error;
                // The no case takes the other path: a single synchronous save.
                ASSERT_TRUE(autosaver.SaveNow(&error)) << error;
            }
            const std::optional<world::Autosaver::Finished> finished = autosaver.TakeFinished();
            ASSERT_TRUE(finished && finished->ok) << (finished ? finished->error : "nothing finished");
        }
        ASSERT_TRUE(world::HasAutosave(session));
        EXPECT_TRUE(fs::exists(world::AutosaveFolder(session) / world::AutosaveTerrainFileName(0, 0)));
        // An autosave goes into the session folder; the world's own files stay as they were
        // written.
        EXPECT_EQ(ReadFile(folder / "Objekte.txt"), savedObjects);

        // The run ends without its normal end: the session stays; the world opens again.
        streamer->KeepSessionOnClose();
        recoverAnswer = yes;
        ASSERT_TRUE(ops->OpenWorldFolder(folder.path().string()));
        EXPECT_EQ(recoverQuestions, 1);
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back().recovered, yes);
        // Recovering brings back the added stone, one record more than the folder holds.
        EXPECT_EQ(Records(), 3 + 5 + (yes ? 1 : 0));
        const float height =
            world::TileTerrain(world::ToTerrainGroup(world.grid.cell(0, 0).terrain))->getHeightData()[0];
        if (yes) {
            EXPECT_EQ(height, 42.5f);
            EXPECT_TRUE(world::HasAutosave(session)) << "kept until saved or left";
        } else {
            EXPECT_NE(height, 42.5f);
            EXPECT_FALSE(fs::exists(session));
        }
        EXPECT_EQ(ReadFile(folder / "Objekte.txt"), savedObjects);

        // Leaving it normally discards the session.
        ops->ClearWorld();
        EXPECT_FALSE(fs::exists(session));
        // Reset so the next round can again expect exactly one question.
        recoverQuestions = 0;
    }
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// The real requester: its title and where it starts, the chosen folder or nothing on cancel,
// and for a new world a folder typed that does not exist yet.
TEST(FolderRequesterTest, ReturnsTheChosenFolderOrNothing) {
    TempDir parent;
    const fs::path folder = parent / "chosen";
    fs::create_directory(folder);
    std::string title, start;
    auto answer = [&](std::optional<fs::path> chosen) {
        // The timer fires inside the dialog's own modal loop, which is entered by the
        // AskWorldFolder call that follows.
        QTimer::singleShot(50, [&, chosen] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            title = app::FromQString(dialog->windowTitle());
            start = dialog->directory().absolutePath().toStdString();
            // Rejecting the dialog must make AskWorldFolder return an empty string.
            if (!chosen) return dialog->reject();
            // Typed as a user types it: selectFile leaves the name field alone while it has the focus.
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(chosen->string()));
            QMetaObject::invokeMethod(dialog, "accept");
        });
    };
    using app::FolderChoice;
    answer(folder);
    EXPECT_EQ(app::AskWorldFolder(nullptr, "W\xE4hle", parent.path().string(), FolderChoice::Existing), folder.string());
    EXPECT_EQ(title, "W\xE4hle");
    EXPECT_EQ(start, parent.path().string());
    answer(std::nullopt);
    EXPECT_EQ(app::AskWorldFolder(nullptr, "W\xE4hle", folder.string(), FolderChoice::Existing), "");
    EXPECT_EQ(start, folder.string());
    answer(parent / "world1");
    EXPECT_EQ(app::AskWorldFolder(nullptr, "Neu", parent.path().string(), FolderChoice::ExistingOrNew),
              (parent / "world1").string());
    // The requester only returns the path; the folder is made later by the new world itself.
    EXPECT_FALSE(fs::exists(parent / "world1")) << "made by the new world, once it is sure";
}

}  // namespace
}  // namespace orv::test
