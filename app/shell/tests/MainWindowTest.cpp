// The main window's controls built for real in Qt: identifiers, tool tree, menu and layout.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeySequence>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "app/core/Identifiers.h"
#include "app/core/Layout.h"
#include "app/panels/qt/ToolPanelHost.h"
#include "app/qt/Gadgets.h"
#include "app/shell/MainWindow.h"
#include "app/shell/OgreView.h"
#include "app/shell/ShellEvents.h"
#include "app/shell/ViewKeyboard.h"

namespace orv::app {
namespace {

class MainWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // QApplication keeps references to argc and argv for its whole life, so both live in
        // statics rather than on this function's stack; the one application is then shared by
        // every test of the suite and deleted in TearDownTestSuite.
        static int argc = 1;
        static char name[] = "main_window_test";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() { delete app; }

    MainWindowTest() {
        // Every language entry reads "E" and its index, so a control's text names the entry it
        // came from: entry 41 shows as "E41".
        for (int i = 0; i < lang::kEntryCount; ++i) texts[static_cast<std::size_t>(i)] = "E" + std::to_string(i);
        // One Latin-1 text, with byte 0xE4 as its umlaut, so the tree test can check that 8-bit
        // entries reach Qt converted, as "Auswählen".
        texts[lang::kToolSelect] = "Ausw\xE4hlen";
    }

    // One application for all tests; texts and events are fresh per test, because gtest builds a
    // new fixture object for each one.
    static inline QApplication* app = nullptr;
    LanguageTable texts{};
    ShellEvents events;
};

TEST_F(MainWindowTest, ToolTreeHoldsTheTwentyOneToolsNestedAndDisabled) {
    MainWindow window(texts, events, 0, 0, 1024, 768);
    QTreeWidget* tree = FindGadget<QTreeWidget>(&window, gadget::kToolTree);
    ASSERT_EQ(tree, window.toolTree());
    EXPECT_FALSE(tree->isEnabled());

    std::vector<std::pair<int, QString>> items;  // depth, text in tree order
    // The iterator visits every item in display order, collapsed children included; an item's
    // depth is the number of parents walked up to the top level.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++depth;
        items.emplace_back(depth, (*it)->text(0));
    }
    // One depth per tool index, in tree order: index 7 sits at depth 4 and indices 8 and 9 below
    // it at depth 5.
    const int depths[tool::kCount] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 1, 2};
    ASSERT_EQ(items.size(), static_cast<std::size_t>(tool::kCount));
    for (int i = 0; i < tool::kCount; ++i) EXPECT_EQ(items[static_cast<std::size_t>(i)].first, depths[i]) << i;
    EXPECT_EQ(items[0].second, QString::fromUtf8("Auswählen"));  // 8-bit text through the boundary
    // Some rows join an entry's text and a number: rows 13 to 18 all use entry 47 and differ only
    // by the number after it, 1 to 6.
    EXPECT_EQ(items[7].second, "E41 0");
    EXPECT_EQ(items[8].second, "E42 3");
    EXPECT_EQ(items[13].second, "E47 1");
    EXPECT_EQ(items[18].second, "E47 6");
    EXPECT_EQ(items[20].second, "E49");

    // Selecting from the program moves the current index but must leave the event queue empty, or
    // the shell would take its own selection for a user's.
    window.SelectTool(tool::kFirstTreePart);
    EXPECT_EQ(window.currentToolIndex(), tool::kFirstTreePart);
    EXPECT_TRUE(events.empty());  // selecting from the program raises no event
}

TEST_F(MainWindowTest, MenuItemsCarryTheirNumbersShortcutsAndSaveStartsDisabled) {
    MainWindow window(texts, events, 0, 0, 1024, 768);
    // The recent worlds' items (no text of their own) sit between quit and the way back to the centre.
    const char* itemTexts[menu::kCount] = {"E26",  "E27",  "E28",  "E33",  "E30",  "E31",   "E115", "E116", "E120",
                                           "E121", "E133", "E134", nullptr, nullptr, nullptr, nullptr, nullptr, "E161"};
    // Each menu id must map to an action, and MenuIdOf must give the same id back; the null texts
    // mark the recent-world slots, which stay hidden until worlds are listed.
    for (int id = 0; id < menu::kCount; ++id) {
        QAction* item = window.menuItem(id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(MenuIdOf(item), id);
        if (!itemTexts[id]) {
            EXPECT_FALSE(item->isVisible()) << "no recent world yet";
            continue;
        }
        EXPECT_EQ(item->text(), itemTexts[id]);
        // The items that need a world wait for one.
        EXPECT_EQ(item->isEnabled(), id != menu::kSaveWorld && id != menu::kUndo && id != menu::kRedo &&
                                         id != menu::kImportHeightMap && id != menu::kExportHeightMap &&
                                         id != menu::kDelete && id != menu::kZurMitte);
    }
    // The shortcuts, shown in the menus with their items.
    const std::pair<int, const char*> shortcuts[] = {
        {menu::kNewWorld, "Ctrl+N"}, {menu::kSaveWorld, "Ctrl+S"},    {menu::kOpenWorld, "Ctrl+O"}, {menu::kQuit, "Ctrl+Q"},
        {menu::kUndo, "Ctrl+Z"},     {menu::kRedo, "Ctrl+Shift+Z"}, {menu::kRedo, "Ctrl+Y"}};
    // contains rather than equality, because redo carries two shortcuts, Ctrl+Shift+Z and Ctrl+Y.
    for (const auto& [id, keys] : shortcuts) EXPECT_TRUE(window.menuItem(id)->shortcuts().contains(QKeySequence(keys))) << keys;
    // Triggering an action is how the menu reports it: one Menu event carrying that item's id.
    window.menuItem(menu::kLanguage)->trigger();
    std::optional<ShellEvent> event = events.Take();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->type, ShellEvent::Type::Menu);
    EXPECT_EQ(event->id, menu::kLanguage);
}

// The world's controls follow whether a world is open, both ways.
TEST_F(MainWindowTest, WorldControlsFollowTheOpenWorld) {
    MainWindow window(texts, events, 0, 0, 1024, 768);
    // Open and then closed, so a control that only turns on, or only off, still fails.
    for (const bool open : {true, false}) {
        window.ShowEditState(false, false, false, open, "title");
        EXPECT_EQ(window.toolTree()->isEnabled(), open);
        EXPECT_EQ(window.panelContainer()->isEnabled(), open);
        for (int id : {menu::kSaveWorld, menu::kImportHeightMap, menu::kExportHeightMap})
            EXPECT_EQ(window.menuItem(id)->isEnabled(), open) << id;
    }
}

TEST_F(MainWindowTest, RecentWorldsAreListedNewestFirst) {
    MainWindow window(texts, events, 0, 0, 1024, 768);
    // The first path is UTF-8 and holds an ampersand; Qt reads a single & in action text as a
    // mnemonic mark, so the item must show it doubled as "&&".
    window.ShowRecentWorlds({"/w/b\xC3\xA4ume & co", "/w/a"});
    EXPECT_EQ(window.menuItem(menu::kFirstRecentWorld)->text(), QString::fromUtf8("/w/bäume && co"));
    EXPECT_EQ(window.menuItem(menu::kFirstRecentWorld + 1)->text(), "/w/a");
    EXPECT_TRUE(window.menuItem(menu::kFirstRecentWorld + 1)->isVisible());
    // Only two paths were given, so the third slot stays hidden.
    EXPECT_FALSE(window.menuItem(menu::kFirstRecentWorld + 2)->isVisible());
    window.menuItem(menu::kFirstRecentWorld + 1)->trigger();
    std::optional<ShellEvent> event = events.Take();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->id, menu::kFirstRecentWorld + 1);
}

// A key typed into a field goes to the field: the menu's shortcuts do not act while the user
// types, and act again once the view has the keyboard.
TEST_F(MainWindowTest, ShortcutsAreQuietWhileAFieldTakesTyping) {
    MainWindow window(texts, events, 0, 0, 1024, 768);
    // Parented into the panel container, which owns and deletes it along with the window.
    auto* spin = new QSpinBox(window.panelContainer());
    ViewKeyboard keyboard(window, *window.view());
    window.show();
    window.activateWindow();
    // Key events reach the focus widget only in the active window, so the test waits for
    // activation before typing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QApplication::processEvents();  // the activation's focus has gone back to the view
    // Whatever the activation and the return of focus to the view raised is dropped, so only the
    // keys below count.
    events.Clear();

    spin->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(spin->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    // Ctrl+S and Ctrl+N are both menu shortcuts; typed into the spin box, neither may raise an
    // event.
    QTest::keyClick(spin, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(spin, Qt::Key_N, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(events.empty());

    window.view()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    // With the view focused, the same Ctrl+N must reach the menu as the new-world item.
    QTest::keyClick(window.view(), Qt::Key_N, Qt::ControlModifier);
    QApplication::processEvents();
    std::optional<ShellEvent> event = events.Take();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->type, ShellEvent::Type::Menu);
    EXPECT_EQ(event->id, menu::kNewWorld);
}

TEST_F(MainWindowTest, DeleteTellsItsKeyFromTheMenuAndLeavesTheKeyToATypingField) {
    MainWindow window(texts, events, 0, 0, 1024, 768);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QAction* remove = window.menuItem(menu::kDelete);
    EXPECT_EQ(remove->shortcut(), QKeySequence(QKeySequence::Delete));
    // Takes the next event and expects none behind it, so each action is checked to raise at most
    // one.
    const auto next = [&] {
        QApplication::processEvents();
        std::optional<ShellEvent> event = events.Take();
        EXPECT_FALSE(events.Take()) << "one event";
        return event;
    };

    // Before a world is open the delete item is off, so its key does nothing.
    QTest::keyClick(window.view(), Qt::Key_Delete);
    EXPECT_FALSE(next()) << "off while the item is off";
    // These flags turn the delete item on; from here on, both the item and its key raise kDelete.
    window.ShowEditState(false, false, true, true, "world");
    remove->trigger();  // as the menu does
    std::optional<ShellEvent> event = next();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->id, menu::kDelete);
    // byKey tells the two paths apart: false for the item triggered as the menu does, true for the
    // key typed into the view.
    EXPECT_FALSE(event->byKey);
    window.view()->setFocus();
    QTest::keyClick(window.view(), Qt::Key_Delete);
    event = next();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->id, menu::kDelete);
    EXPECT_TRUE(event->byKey);

    auto* field = new QSpinBox(window.panelContainer());
    field->show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Delete);
    // A typing field keeps Delete for its own text, so the menu shortcut must stay silent.
    EXPECT_FALSE(next()) << "the field takes Delete for its text";
}

TEST_F(MainWindowTest, SidePanelsAndViewTakeTheirPlaces) {
    MainWindow window(texts, events, 0, 0, 1024, 768);
    window.show();
    QApplication::processEvents();
    // The view is placed first, so that barsHeight is known before the expected layout is worked
    // out.
    window.PlaceView();
    const int m = window.barsHeight();
    const SidePanels expected = SidePanelLayout(1024, 768, m);
    window.LayoutSidePanels(1024, 768);
    // The strip is 200 wide with a 10-pixel margin on the right, so it starts at 1024 - 200 - 10 =
    // 814; the panel container sits 10 below the tree, at its height + 20.
    EXPECT_EQ(window.toolTree()->geometry(), QRect(814, 10, 200, expected.toolTree.height));
    EXPECT_EQ(window.panelContainer()->geometry(), QRect(814, expected.toolTree.height + 20, 200, expected.toolTree.height));
    // The view takes the rest: 10 left margin, 10 gap, 200 strip and 10 right margin leave 1024 -
    // 230.
    EXPECT_EQ(window.view()->geometry(), QRect(10, 10, 1024 - 230, window.client()->height() - 20));

    // A smaller window moves the strip; the view keeps its size.
    const QRect view = window.view()->geometry();
    window.resize(600, 500);
    QApplication::processEvents();
    window.LayoutSidePanels(600, 500);
    // The strip follows the right edge: 600 - 200 - 10 = 390.
    EXPECT_EQ(window.toolTree()->x(), 390);
    // The height left after the bars and three 10-pixel margins is split between tree and panel:
    // with m = 30 that is (500 - 30 - 30) / 2 = 220.
    EXPECT_EQ(window.toolTree()->height(), (500 - m - 30) / 2);
    EXPECT_EQ(window.view()->geometry(), view);
    EXPECT_EQ(window.minimumSize(), QSize(400, 400));
}

// At 640 x 480 the terrain tabs are taller than the container: the panel scrolls to every one.
// In a large window the tabs reach down to the container's bottom, leaving no empty strip.
TEST_F(MainWindowTest, ThePanelScrollsWhenTallerAndFillsTheContainerOtherwise) {
    // Real tab texts, the last in Latin-1, give the tabs realistic widths, so the tab bar wraps or
    // grows as it would for a user.
    texts[lang::kTerrainTabPoint] = "Punkt";
    texts[lang::kTerrainTabRaiseLower] = "Heben/Senken";
    texts[lang::kTerrainTabSetLevel] = "Ebnen";
    texts[lang::kTerrainTabSmooth] = "Gl\xE4tten";
    PreviewPixmaps previews;
    for (const QSize size : {QSize(640, 480), QSize(1600, 1200)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        MainWindow window(texts, events, 0, 0, size.width(), size.height());
        window.show();
        QApplication::processEvents();
        window.LayoutSidePanels(size.width(), size.height());
        // The host builds panels onto the window's panel page; its event callback ignores
        // everything, as only the layout is checked.
        ToolPanelHost host(*window.panelPage(), texts, previews, [](int, EventKind) {});
        ToolSettings tools;
        ASSERT_FALSE(host.BuildTerrainPanel(tools));
        QApplication::processEvents();

        auto* container = qobject_cast<QScrollArea*>(window.panelContainer());
        ASSERT_NE(container, nullptr);
        QWidget* page = window.panelPage();
        auto* tabs = FindGadget<QTabWidget>(page, gadget::kTerrainTabs);
        ASSERT_NE(tabs, nullptr);
        // The part of the page that shows at once; anything taller has to scroll.
        const int shown = container->viewport()->height();
        // Every tab lies on the page, and the container scrolls over all of the page.
        const QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            // Each tab's rectangle is mapped from the bar into page coordinates before it is
            // checked against the page.
            const QRect tab(bar->mapTo(page, bar->tabRect(i).topLeft()), bar->tabRect(i).size());
            EXPECT_TRUE(page->rect().contains(tab)) << bar->tabText(i).toStdString();
        }
        // The scroll range must cover exactly the overflow: 0 when the page fits, else page height
        // minus viewport height.
        EXPECT_EQ(container->verticalScrollBar()->maximum(), std::max(0, page->height() - shown));
        // QRect::bottom() is top + height - 1, so a bottom of height - 1 means the tabs end on the
        // page's last row.
        EXPECT_EQ(tabs->geometry().bottom(), page->height() - 1) << "the tabs reach the page's bottom";
        EXPECT_GE(page->height(), shown) << "the page fills the container";
        if (size.height() == 480) {
            EXPECT_GT(page->height(), shown) << "too small to show at once";
        }

        // A taller window: the tabs follow the container down.
        window.resize(size.width(), size.height() + 200);
        // The relayout after the resize; the tabs must then stretch to the taller container.
        window.LayoutSidePanels(size.width(), size.height() + 200);
        QApplication::processEvents();
        EXPECT_EQ(tabs->geometry().bottom(), page->height() - 1);
        EXPECT_GE(page->height(), container->viewport()->height());

        // The texture panel's preview, at the page's end, is in reach too.
        ASSERT_FALSE(host.BuildTexturePanel(tools));
        QApplication::processEvents();
        const QWidget* preview = FindGadget(page, gadget::kTexturePreview);
        ASSERT_NE(preview, nullptr);
        EXPECT_LE(preview->geometry().bottom(), page->height() - 1);
    }
}

}  // namespace
}  // namespace orv::app
