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
    EXPECT_EQ(BindingKeyOf(gadget::kTrackUmXSlider), std::nullopt);
    EXPECT_EQ(SensitivityKeyOf(gadget::kTrackUmXSlider), "TrackUmX");
    EXPECT_EQ(SensitivityKeyOf(gadget::kTrackUmYSlider), "TrackUmY");
}

TEST(Dispatch, MenuAsksBeforeReplacingAnOpenWorld) {
    EXPECT_EQ(MenuActionFor(menu::kNewWorld, 0), MenuAction::NewWorld);
    EXPECT_EQ(MenuActionFor(menu::kNewWorld, 2), MenuAction::Confirm);
    EXPECT_EQ(MenuActionFor(menu::kOpenWorld, 3), MenuAction::OpenWorld);
    EXPECT_EQ(MenuActionFor(menu::kOpenWorld, 2), MenuAction::Confirm);
    EXPECT_EQ(MenuActionFor(menu::kSaveWorld, 2), MenuAction::SaveWorld);
    for (int item : {menu::kLanguage, menu::kGraphics, menu::kControls}) {
        EXPECT_EQ(MenuActionFor(item, 0), MenuAction::OpenWindow) << item;
        EXPECT_EQ(MenuActionFor(item, 2), MenuAction::OpenWindow) << item;
    }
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
    EXPECT_EQ(ConfirmKindOfMenuItem(menu::kNewWorld), confirm::kNewWorld);
    EXPECT_EQ(ConfirmKindOfMenuItem(menu::kOpenWorld), confirm::kOpenWorld);
}

TEST(Dispatch, CloseActsOnTheConcernedWindow) {
    EXPECT_EQ(CloseActionFor(window::kMain, 0), CloseAction::Quit);
    EXPECT_EQ(CloseActionFor(window::kMain, 1), CloseAction::Quit);
    EXPECT_EQ(CloseActionFor(window::kMain, 2), CloseAction::Confirm);
    EXPECT_EQ(CloseActionFor(window::kMain, 3), CloseAction::Confirm);  // a secondary window in front
    EXPECT_EQ(CloseActionFor(window::kGraphics, 3), CloseAction::CloseSecondary);
    EXPECT_EQ(ConfirmKindOnClosing(window::kGraphics), confirm::kStoreGraphics);
    EXPECT_EQ(ConfirmKindOnClosing(window::kControls), std::nullopt);
    EXPECT_EQ(CloseActionFor(window::kControls, 1), CloseAction::CloseSecondary);
    EXPECT_EQ(CloseActionFor(window::kLanguage, 1), CloseAction::CloseSecondary);
    EXPECT_EQ(CloseActionFor(window::kProgress, 0), CloseAction::None);
    EXPECT_EQ(CloseActionFor(std::nullopt, 0), CloseAction::None);
}

TEST(Dispatch, ConfirmYesKeepsTheWorldAndStoresGraphics) {
    using O = ConfirmOutcome;
    EXPECT_EQ(OutcomeOf(confirm::kQuit, true), O::Nothing);
    EXPECT_EQ(OutcomeOf(confirm::kQuit, false), O::Quit);
    EXPECT_EQ(OutcomeOf(confirm::kNewWorld, false), O::NewWorld);
    EXPECT_EQ(OutcomeOf(confirm::kOpenWorld, false), O::OpenWorld);
    EXPECT_EQ(OutcomeOf(confirm::kOpenWorld, true), O::Nothing);
    EXPECT_EQ(OutcomeOf(confirm::kStoreGraphics, true), O::StoreGraphics);
    EXPECT_EQ(OutcomeOf(confirm::kStoreGraphics, false), O::Nothing);
    EXPECT_EQ(QuestionOf(confirm::kStoreGraphics).textEntries, (std::vector<int>{61, 62}));
    EXPECT_EQ(QuestionOf(confirm::kQuit).textEntries, (std::vector<int>{63}));
    EXPECT_EQ(QuestionOf(confirm::kQuit).titleEntry, 60);
}

}  // namespace
}  // namespace orv::app
