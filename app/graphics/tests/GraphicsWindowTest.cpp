/*
 * Checks the graphics settings window through its Qt widgets. The fixture fills every language
 * entry with "E" and its number, so each shown text reveals the entry it came from. It also
 * records the change reports, click reports and close requests the window sends through its two
 * callbacks. The tests play the dispatcher's part themselves: they call the window's rule methods
 * for recorded changes and decide when the window goes away. One test writes the chosen values to
 * a settings file and reads the text back.
 */
#include "app/graphics/qt/GraphicsWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "app/core/Identifiers.h"
#include "support/QtApplication.h"
#include "app/qt/Gadgets.h"
#include "app/settings/SettingsFile.h"
#include "support/TempDir.h"

namespace orv::app {
namespace {

namespace g = gadget;
using Event = std::pair<int, EventKind>;

class GraphicsWindowTest : public ::testing::Test {
protected:
    GraphicsWindowTest() {
        // Entry i reads "Ei", so a title of "E64" means entry 64 was used.
        for (std::size_t i = 0; i < language.size(); ++i) language[i] = "E" + std::to_string(i);
        // The owner gets a known place and is shown first, so the centring check has a real frame
        // to compare against; pumping lets the show take effect.
        mainWindow.setGeometry(100, 80, 1024, 768);
        mainWindow.show();
        test::PumpEvents();
    }

    std::unique_ptr<GraphicsWindow> Open() {
        // Each change or click is appended to events as its gadget id and kind, and each close
        // request to closes, without acting on either.
        return std::make_unique<GraphicsWindow>(
            mainWindow, settings, language, [this](int id, EventKind kind) { events.push_back({id, kind}); },
            [this](int windowId) { closes.push_back(windowId); });
    }

    QComboBox* Choice(GraphicsWindow& window, int id) { return FindGadget<QComboBox>(&window.window(), id); }

    LanguageTable language;
    Settings settings;
    QWidget mainWindow;
    std::vector<Event> events;
    std::vector<int> closes;
};

TEST_F(GraphicsWindowTest, OpensFixedCentredAndOwnedWithTheStoredChoices) {
    // Stored values are indices into each choice's item list; the expectations below check which
    // item each one selects.
    settings.Schattenart = 1;
    settings.Schattengroesse = 4;
    settings.Sichtdistanz = 3;
    auto window = Open();
    test::PumpEvents();
    QWidget& w = window->window();
    EXPECT_EQ(w.objectName(), "window2");
    EXPECT_EQ(w.windowTitle(), "E64");
    EXPECT_EQ(w.size(), QSize(700, 500));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.parentWidget(), &mainWindow);
    EXPECT_TRUE(w.isWindow());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    // A tolerance of two pixels allows for rounding when the centre of an odd-sized frame is
    // taken.
    EXPECT_LE((w.frameGeometry().center() - mainWindow.frameGeometry().center()).manhattanLength(), 2);

    EXPECT_EQ(Choice(*window, g::kShadowTypeChoice)->currentText(), "Modulative");
    EXPECT_EQ(Choice(*window, g::kShadowTypeChoice)->itemText(0), "E76") << "the table's word for none";
    EXPECT_EQ(Choice(*window, g::kShadowSizeChoice)->currentText(), "5120");
    EXPECT_EQ(Choice(*window, g::kViewDistanceChoice)->currentText(), "1024");
    EXPECT_EQ(Choice(*window, g::kAntiAliasingChoice)->currentText(), "E72");
    EXPECT_EQ(FindGadget<QLabel>(&w, g::kFilteringLabel)->text(), "E68:");
    EXPECT_EQ(FindGadget<QPushButton>(&w, g::kGraphicsButton)->geometry(), QRect(400, 420, 290, 40));
    // Filling the choices from the settings must not report any change.
    EXPECT_TRUE(events.empty());
}

TEST_F(GraphicsWindowTest, ShadowTypeAndFilteringRulesAndStoringTheChoices) {
    auto window = Open();
    EXPECT_FALSE(window->Changed());
    EXPECT_TRUE(Choice(*window, g::kShadowSizeChoice)->isEnabled()) << "enabled until the shadow type changes";
    EXPECT_FALSE(Choice(*window, g::kAnisotropyChoice)->isEnabled());

    // The dispatcher receives each change and calls the matching rule.
    auto dispatch = [&] {
        test::PumpEvents();
        for (const Event& e : events) {
            if (e == Event{g::kShadowTypeChoice, EventKind::Change}) window->OnShadowTypeChanged();
            if (e == Event{g::kFilteringChoice, EventKind::Change}) window->OnFilteringChanged();
        }
        events.clear();
    };
    Choice(*window, g::kShadowTypeChoice)->setCurrentIndex(1);
    // Changed compares against the values the window opened with, not against whether any edit
    // happened, so going back to index 0 clears it again.
    EXPECT_TRUE(window->Changed());
    Choice(*window, g::kShadowTypeChoice)->setCurrentIndex(0);
    EXPECT_FALSE(window->Changed()) << "changed back: nothing to store";
    // Both changes are still recorded; dispatching runs the shadow type rule twice, and the final
    // index 0 leaves the size choice disabled.
    dispatch();
    EXPECT_FALSE(Choice(*window, g::kShadowSizeChoice)->isEnabled());
    Choice(*window, g::kShadowTypeChoice)->setCurrentText("Modulative");
    dispatch();
    EXPECT_TRUE(Choice(*window, g::kShadowSizeChoice)->isEnabled());

    // Filtering index 3 enables the anisotropy choice; index 2, set at the end, disables it again.
    Choice(*window, g::kFilteringChoice)->setCurrentIndex(3);
    dispatch();
    EXPECT_TRUE(Choice(*window, g::kAnisotropyChoice)->isEnabled());
    Choice(*window, g::kAnisotropyChoice)->setCurrentText("16");
    Choice(*window, g::kShadowSizeChoice)->setCurrentText("8192");
    // Index -1 leaves the anti-aliasing choice empty, which Selections reports as kNoSelection.
    Choice(*window, g::kAntiAliasingChoice)->setCurrentIndex(-1);

    const GraphicsSelections chosen = window->Selections();
    EXPECT_EQ(chosen, (GraphicsSelections{kNoSelection, 1, 7, 3, 7, 0}));

    test::TempDir dir;
    const std::string path = (dir / "EinstellungenMapEditor.pref").string();
    {
        SettingsFile file;
        ASSERT_TRUE(file.Create(path));
        // Storing writes one "key = value" line per selected setting, each ended by CR LF as the
        // searches below expect; the file must be closed before its text is read.
        StoreGraphicsSettings(chosen, settings, file);
        ASSERT_TRUE(file.Close());
    }
    const std::string text = test::ReadFile(path);
    EXPECT_NE(text.find("Schattenart = 1\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Schattengroesse = 7\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Anisotr. Filterung = 7\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("AA"), std::string::npos) << "no selection, no key";

    Choice(*window, g::kFilteringChoice)->setCurrentIndex(2);
    dispatch();
    EXPECT_FALSE(Choice(*window, g::kAnisotropyChoice)->isEnabled());
}

TEST_F(GraphicsWindowTest, ButtonAndCloseBoxReportAndLeaveClosingToTheDispatcher) {
    auto window = Open();
    test::PumpEvents();
    // Clicking and closing only produce reports: the window stays visible because hiding or
    // destroying it is the dispatcher's decision.
    FindGadget<QPushButton>(&window->window(), g::kGraphicsButton)->click();
    window->window().close();
    test::PumpEvents();
    EXPECT_EQ(events, (std::vector<Event>{{g::kGraphicsButton, EventKind::LeftClick}}));
    EXPECT_EQ(closes, (std::vector<int>{window::kGraphics}));
    EXPECT_TRUE(window->window().isVisible());

    // The dispatcher may destroy the window while handling its close: the report arrives
    // through the queue, not from inside the window's own close handling.
    std::unique_ptr<GraphicsWindow> self;
    // Here the close callback destroys the owning pointer; this works only because the request is
    // delivered later from the event queue, after the window's close handling has returned.
    self = std::make_unique<GraphicsWindow>(
        mainWindow, settings, language, [](int, EventKind) {}, [&self](int) { self.reset(); });
    self->window().close();
    test::PumpEvents();
    EXPECT_EQ(self, nullptr);
}

}  // namespace
}  // namespace orv::app
