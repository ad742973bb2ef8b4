// The main window's controls built for real in Qt: identifiers, tool tree, menu and layout.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeySequence>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include "app/core/Identifiers.h"
#include "app/core/Layout.h"
#include "app/qt/Gadgets.h"
#include "app/shell/MainWindow.h"
#include "app/shell/OgreView.h"
#include "app/shell/ShellEvents.h"

namespace orv::app {
namespace {

class MainWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "main_window_test";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() { delete app; }

    MainWindowTest() {
        for (int i = 0; i < lang::kEntryCount; ++i) texts[static_cast<std::size_t>(i)] = "E" + std::to_string(i);
        texts[lang::kToolSelect] = "Ausw\xE4hlen";
    }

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
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++depth;
        items.emplace_back(depth, (*it)->text(0));
    }
    const int depths[tool::kCount] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 1, 2};
    ASSERT_EQ(items.size(), static_cast<std::size_t>(tool::kCount));
    for (int i = 0; i < tool::kCount; ++i) EXPECT_EQ(items[static_cast<std::size_t>(i)].first, depths[i]) << i;
    EXPECT_EQ(items[0].second, QString::fromUtf8("Auswählen"));  // 8-bit text through the boundary
    EXPECT_EQ(items[7].second, "E41 0");
    EXPECT_EQ(items[8].second, "E42 3");
    EXPECT_EQ(items[13].second, "E47 1");
    EXPECT_EQ(items[18].second, "E47 6");
    EXPECT_EQ(items[20].second, "E49");

    window.SelectTool(tool::kFirstTreePart);
    EXPECT_EQ(window.currentToolIndex(), tool::kFirstTreePart);
    EXPECT_TRUE(events.empty());  // selecting from the program raises no event
}

TEST_F(MainWindowTest, MenuItemsCarryTheirNumbersAndSaveStartsDisabled) {
    MainWindow window(texts, events, 0, 0, 1024, 768);
    const char* itemTexts[menu::kCount] = {"E26", "E27", "E28", "E33", "E30", "E31", "E115", "E116", "E120", "E121", "E133"};
    for (int id = 0; id < menu::kCount; ++id) {
        QAction* item = window.menuItem(id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(MenuIdOf(item), id);
        EXPECT_EQ(item->text(), itemTexts[id]);
        // The items that need a world wait for one.
        EXPECT_EQ(item->isEnabled(), id != menu::kSaveWorld && id != menu::kUndo && id != menu::kRedo &&
                                         id != menu::kImportHeightMap && id != menu::kExportHeightMap &&
                                         id != menu::kDelete);
    }
    // Undo: Ctrl+Z; redo: Ctrl+Shift+Z and Ctrl+Y.
    EXPECT_TRUE(window.menuItem(menu::kUndo)->shortcuts().contains(QKeySequence("Ctrl+Z")));
    EXPECT_TRUE(window.menuItem(menu::kRedo)->shortcuts().contains(QKeySequence("Ctrl+Shift+Z")));
    EXPECT_TRUE(window.menuItem(menu::kRedo)->shortcuts().contains(QKeySequence("Ctrl+Y")));
    window.menuItem(menu::kLanguage)->trigger();
    std::optional<ShellEvent> event = events.Take();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->type, ShellEvent::Type::Menu);
    EXPECT_EQ(event->id, menu::kLanguage);
}

TEST_F(MainWindowTest, DeleteTellsItsKeyFromTheMenuAndLeavesTheKeyToATypingField) {
    MainWindow window(texts, events, 0, 0, 1024, 768);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QAction* remove = window.menuItem(menu::kDelete);
    EXPECT_EQ(remove->shortcut(), QKeySequence(QKeySequence::Delete));
    const auto next = [&] {
        QApplication::processEvents();
        std::optional<ShellEvent> event = events.Take();
        EXPECT_FALSE(events.Take()) << "one event";
        return event;
    };

    QTest::keyClick(window.view(), Qt::Key_Delete);
    EXPECT_FALSE(next()) << "off while the item is off";
    window.ShowEditState(false, false, true, "world");
    remove->trigger();  // as the menu does
    std::optional<ShellEvent> event = next();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->id, menu::kDelete);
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
    EXPECT_FALSE(next()) << "the field takes Delete for its text";
}

TEST_F(MainWindowTest, SidePanelsAndViewTakeTheirPlaces) {
    MainWindow window(texts, events, 0, 0, 1024, 768);
    window.show();
    QApplication::processEvents();
    window.PlaceView();
    const int m = window.menuBarHeight();
    const SidePanels expected = SidePanelLayout(1024, 768, m);
    window.LayoutSidePanels(1024, 768);
    EXPECT_EQ(window.toolTree()->geometry(), QRect(814, 10, 200, expected.toolTree.height));
    EXPECT_EQ(window.panelContainer()->geometry(), QRect(814, expected.toolTree.height + 20, 200, expected.toolTree.height));
    EXPECT_EQ(window.view()->geometry(), QRect(10, 10, 1024 - 230, window.client()->height() - 20));

    // A smaller window moves the strip; the view keeps its size.
    const QRect view = window.view()->geometry();
    window.resize(600, 500);
    QApplication::processEvents();
    window.LayoutSidePanels(600, 500);
    EXPECT_EQ(window.toolTree()->x(), 390);
    EXPECT_EQ(window.toolTree()->height(), (500 - m - 30) / 2);
    EXPECT_EQ(window.view()->geometry(), view);
    EXPECT_EQ(window.minimumSize(), QSize(400, 400));
}

}  // namespace
}  // namespace orv::app
