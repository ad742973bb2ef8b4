/*
 * Checks the dispatch tables that turn gadget events, menu items, window closing and confirmation
 * answers into actions, each a function of identifiers, the event kind and the editor mode. The
 * mode numbers follow Mode.h: 0 and 1 have no world, 2 and 3 have one, and 1 and 3 have a
 * secondary window in front.
 */
#include "app/core/Dispatch.h"

#include <gtest/gtest.h>

#include "app/core/Identifiers.h"

namespace orv::app {
namespace {

using A = GadgetAction;
using K = EventKind;

TEST(Dispatch, GadgetEventsByIdAndKind) {
    struct Case {
        int id;
        K kind;
        A action;
    };
    // Only the listed kind acts on each gadget: the tool tree on Change, binding fields on
    // GetsFocus, sliders on Change and buttons on LeftClick, while the other pairs give None. The
    // texture list splits by kind, and its Change only returns focus to the main window.
    const Case cases[] = {
        {gadget::kToolTree, K::Change, A::ToolChange},
        {gadget::kToolTree, K::LeftClick, A::None},
        {gadget::kTextureList, K::Change, A::FocusMainWindow},
        {gadget::kTextureList, K::LeftClick, A::ShowTexturePreview},
        {gadget::kShadowTypeChoice, K::Change, A::ShadowTypeChanged},
        {gadget::kFilteringChoice, K::Change, A::FilteringChanged},
        {gadget::kGraphicsButton, K::LeftClick, A::GraphicsButton},
        {gadget::kLifeSpin, K::Change, A::TreeLife},
        {gadget::kLifeMaxSpin, K::Change, A::TreeLifeMax},
        {gadget::kLifeTimeSpin, K::Change, A::TreeLifeTime},
        {gadget::kLifeTimeMaxSpin, K::Change, A::TreeLifeTimeMax},
        {gadget::kVorneField, K::GetsFocus, A::CaptureBinding},
        {gadget::kToggleGeschField, K::GetsFocus, A::CaptureBinding},
        {gadget::kVorneField, K::Change, A::None},
        {gadget::kTrackUmXSlider, K::Change, A::SensitivitySlider},
        {gadget::kTrackUmYSlider, K::Change, A::SensitivitySlider},
        {gadget::kTrackUmXSlider, K::GetsFocus, A::None},
        {gadget::kTrackUmYSlider, K::LeftClick, A::None},
        {gadget::kGraphicsButton, K::GetsFocus, A::None},
        {gadget::kControlsButton, K::GetsFocus, A::None},
        {gadget::kLanguageButton, K::GetsFocus, A::None},
        {gadget::kLanguageButton, K::Change, A::None},
        {gadget::kControlsButton, K::LeftClick, A::ControlsButton},
        {gadget::kLanguageChoice, K::Change, A::LanguageChoice},
        {gadget::kLanguageButton, K::LeftClick, A::LanguageButton},
        {gadget::kAngleSpin, K::Change, A::None},
        {gadget::kPanelContainer, K::Change, A::None},
    };
    for (const Case& c : cases) EXPECT_EQ(GadgetActionFor(c.id, c.kind), c.action) << c.id;
}

TEST(Dispatch, BindingFieldsAndSlidersNameTheirKeys) {
    EXPECT_EQ(BindingKeyOf(gadget::kVorneField), "Vorne");
    EXPECT_EQ(BindingKeyOf(gadget::kUmsehenYField), "UmsehenY");  // 62: after slider 60
    EXPECT_EQ(BindingKeyOf(gadget::kToggleGeschField), "ToggleGesch");
    // A slider has no binding key but does have a sensitivity key, so the two lookups tell sliders
    // apart from fields.
    EXPECT_EQ(BindingKeyOf(gadget::kTrackUmXSlider), std::nullopt);
    EXPECT_EQ(SensitivityKeyOf(gadget::kTrackUmXSlider), "TrackUmX");
    EXPECT_EQ(SensitivityKeyOf(gadget::kTrackUmYSlider), "TrackUmY");
}

TEST(Dispatch, MenuItemsByIdAndMode) {
    // New, open, quit and a slot inside the recent-world range work in every mode.
    for (std::int64_t mode : {0, 1, 2, 3}) {
        EXPECT_EQ(MenuActionFor(menu::kNewWorld, mode), MenuAction::NewWorld) << mode;
        EXPECT_EQ(MenuActionFor(menu::kOpenWorld, mode), MenuAction::OpenWorld) << mode;
        EXPECT_EQ(MenuActionFor(menu::kQuit, mode), MenuAction::Quit) << mode;
        EXPECT_EQ(MenuActionFor(menu::kFirstRecentWorld + 4, mode), MenuAction::OpenRecentWorld) << mode;
    }
    // Save does nothing without a world; with one it saves, also behind a secondary window.
    EXPECT_EQ(MenuActionFor(menu::kSaveWorld, 0), MenuAction::None);
    // Mode 1 has a window in front but still no world, so save stays off.
    EXPECT_EQ(MenuActionFor(menu::kSaveWorld, 1), MenuAction::None);
    EXPECT_EQ(MenuActionFor(menu::kSaveWorld, 2), MenuAction::SaveWorld);
    EXPECT_EQ(MenuActionFor(menu::kSaveWorld, 3), MenuAction::SaveWorld);
    // These items open their own window both without a world and while editing.
    for (int item : {menu::kLanguage, menu::kGraphics, menu::kControls}) {
        EXPECT_EQ(MenuActionFor(item, 0), MenuAction::OpenWindow) << item;
        EXPECT_EQ(MenuActionFor(item, 2), MenuAction::OpenWindow) << item;
    }
    // Undo, redo, the height-map items and delete act only in mode 2: without a world, or with a
    // window in front, they give None.
    for (std::int64_t mode : {0, 1, 3}) {
        for (int item : {menu::kUndo, menu::kRedo, menu::kImportHeightMap, menu::kExportHeightMap, menu::kDelete})
            EXPECT_EQ(MenuActionFor(item, mode), MenuAction::None) << item << " in mode " << mode;
    }
    EXPECT_EQ(MenuActionFor(menu::kUndo, 2), MenuAction::Undo);
    EXPECT_EQ(MenuActionFor(menu::kRedo, 2), MenuAction::Redo);
    EXPECT_EQ(MenuActionFor(menu::kImportHeightMap, 2), MenuAction::ImportHeightMap);
    EXPECT_EQ(MenuActionFor(menu::kExportHeightMap, 2), MenuAction::ExportHeightMap);
    EXPECT_EQ(MenuActionFor(menu::kDelete, 2), MenuAction::Delete);
    EXPECT_EQ(WindowOfMenuItem(menu::kLanguage), window::kLanguage);
    EXPECT_EQ(WindowOfMenuItem(menu::kGraphics), window::kGraphics);
    EXPECT_EQ(WindowOfMenuItem(menu::kControls), window::kControls);
    EXPECT_EQ(WindowOfMenuItem(menu::kSaveWorld), std::nullopt);
    EXPECT_EQ(RecentWorldOfMenuItem(menu::kFirstRecentWorld), 0);
    // Recent slots count from zero; the slot one past the last is outside the range and gives no
    // index.
    EXPECT_EQ(RecentWorldOfMenuItem(menu::kFirstRecentWorld + menu::kRecentWorlds - 1), menu::kRecentWorlds - 1);
    EXPECT_EQ(RecentWorldOfMenuItem(menu::kFirstRecentWorld + menu::kRecentWorlds), std::nullopt);
    EXPECT_EQ(RecentWorldOfMenuItem(menu::kQuit), std::nullopt);
}

// New, open, a recent world and quit ask only when there is unsaved work, whatever window is
// in front; the save button goes on only once the save succeeded.
TEST(Dispatch, LeavingTheWorldAsksOnlyForUnsavedWork) {
    struct Case {
        std::int64_t mode;
        bool unsaved;
        LeaveWorldStep step;
    };
    // Mode 1 goes on even with unsaved work flagged, since no world is open to lose.
    for (const Case& c : {Case{0, false, LeaveWorldStep::GoOn}, Case{1, true, LeaveWorldStep::GoOn},
                          Case{2, false, LeaveWorldStep::GoOn}, Case{2, true, LeaveWorldStep::Ask},
                          Case{3, false, LeaveWorldStep::GoOn}, Case{3, true, LeaveWorldStep::Ask}}) {
        EXPECT_EQ(LeaveWorldStepFor(c.mode, c.unsaved), c.step) << c.mode << " " << c.unsaved;
    }
    // SaveFirst leaves only when the flag is true, read here as the save having succeeded; Stay
    // keeps the world even with the flag set, and Leave goes even on false.
    EXPECT_FALSE(LeavesWorld(LeaveAnswer::Stay, true));
    EXPECT_TRUE(LeavesWorld(LeaveAnswer::Leave, false));
    EXPECT_TRUE(LeavesWorld(LeaveAnswer::SaveFirst, true));
    EXPECT_FALSE(LeavesWorld(LeaveAnswer::SaveFirst, false));
    // A question is given as language entry numbers: one title entry and a list of text entries.
    EXPECT_EQ(QuestionOf(confirm::kLeaveWorld).textEntries, (std::vector<int>{63}));
    EXPECT_EQ(QuestionOf(confirm::kLeaveWorld).titleEntry, 60);
}

TEST(Dispatch, CloseActsOnTheConcernedWindow) {
    // Closing the main window quits in every mode, even behind a dialog.
    for (std::int64_t mode : {0, 1, 2, 3}) EXPECT_EQ(CloseActionFor(window::kMain, mode), CloseAction::Quit) << mode;
    EXPECT_EQ(CloseActionFor(window::kGraphics, 3), CloseAction::CloseSecondary);
    // The graphics window asks to store only when the flag is set; the controls window closes
    // without a question.
    EXPECT_EQ(ConfirmKindOnClosing(window::kGraphics, true), confirm::kStoreGraphics);
    EXPECT_EQ(ConfirmKindOnClosing(window::kGraphics, false), std::nullopt) << "nothing to store";
    EXPECT_EQ(ConfirmKindOnClosing(window::kControls, true), std::nullopt);
    EXPECT_EQ(CloseActionFor(window::kControls, 1), CloseAction::CloseSecondary);
    EXPECT_EQ(CloseActionFor(window::kLanguage, 1), CloseAction::CloseSecondary);
    // The progress window, and an event with no known window, close nothing.
    EXPECT_EQ(CloseActionFor(window::kProgress, 0), CloseAction::None);
    EXPECT_EQ(CloseActionFor(std::nullopt, 0), CloseAction::None);
}

TEST(Dispatch, GraphicsAreStoredOnYes) {
    // Yes stores the graphics settings; no leaves them as they are.
    EXPECT_EQ(OutcomeOf(confirm::kStoreGraphics, true), ConfirmOutcome::StoreGraphics);
    EXPECT_EQ(OutcomeOf(confirm::kStoreGraphics, false), ConfirmOutcome::Nothing);
    EXPECT_EQ(QuestionOf(confirm::kStoreGraphics).textEntries, (std::vector<int>{61, 62}));
}

}  // namespace
}  // namespace orv::app
