// Every text of the tool tree, the tool panels and the secondary windows, in both shipped
// languages, measured against the place it is shown in. CTest runs this program at scale 1 and again with QT_SCALE_FACTOR=2.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstdlib>
#include <limits>

#include "app/controls/core/ControlsWindowLayout.h"
#include "app/controls/core/SharedInput.h"
#include "app/controls/qt/ControlsWindow.h"
#include "app/core/Identifiers.h"
#include "app/core/PointerStatus.h"
#include "app/graphics/qt/GraphicsWindow.h"
#include "app/language/LanguageTable.h"
#include "app/panels/qt/ToolPanelHost.h"
#include "app/qt/Gadgets.h"
#include "app/qt/Text.h"
#include "app/settings/Settings.h"
#include "app/shell/LanguageWindow.h"
#include "app/shell/MainWindow.h"
#include "app/shell/MessageBoxes.h"
#include "app/shell/ShellEvents.h"
#include "app/worldui/core/WorldUiTexts.h"
#include "app/worldui/qt/HeightMapWindow.h"
#include "app/worldui/qt/ProgressWindow.h"
#include "app/worldui/qt/WorldSizeWindow.h"

namespace orv::app {
namespace {

class TextFit : public testing::TestWithParam<int64_t> {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "text_fit_test";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() { delete app; }

    static LanguageTable ShippedTexts(int64_t language) {
        LanguageTable table;
        EXPECT_EQ(FillSprachList(table, language, ORV_LANGUAGE_FILES_DIR, lang::kEntryCount), FillResult::Filled);
        FillAddedEntries(table, language);
        return table;
    }

    TextFit() {
        window.show();
        QApplication::processEvents();
        window.LayoutSidePanels(1024, 768);
        // The scale asked for is the one in effect.
        if (const char* scale = std::getenv("QT_SCALE_FACTOR")) {
            EXPECT_DOUBLE_EQ(window.devicePixelRatioF(), std::atof(scale));
        }
    }

    static inline QApplication* app = nullptr;
    LanguageTable texts = ShippedTexts(GetParam());
    ShellEvents events;
    MainWindow window{texts, events, 0, 0, 1024, 768};
};

// A label's text inside its contents: one line as wide as its advance, or the wrapped lines.
void ExpectLabelFits(const QLabel& label) {
    SCOPED_TRACE(label.objectName().toStdString() + " \"" + label.text().toStdString() + "\"");
    const QFontMetrics metrics = label.fontMetrics();
    const QRect room = label.contentsRect();
    if (label.wordWrap()) {
        const QRect lines = metrics.boundingRect(QRect(0, 0, room.width(), std::numeric_limits<int>::max() / 2),
                                                 Qt::TextWordWrap, label.text());
        EXPECT_LE(lines.width(), room.width());
        EXPECT_LE(lines.height(), room.height());
    } else {
        EXPECT_LE(metrics.horizontalAdvance(label.text()), room.width());
    }
}

// Every numbered label, button and choice box below root shows its whole text.
void ExpectTextsFit(const QWidget& root) {
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (GadgetIdOf(label) && !label->text().isEmpty()) ExpectLabelFits(*label);  // not an image
    }
    for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
        if (!GadgetIdOf(button)) continue;  // the spins' arrows and the like
        EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
    }
    for (const QComboBox* choice : root.findChildren<QComboBox*>()) {
        EXPECT_LE(choice->sizeHint().width(), choice->width()) << choice->objectName().toStdString();
    }
}

// Every text of the panel now in the container fits its control, a label stays left of the
// spin it names (numbered right after it), and nothing reaches past the side of its page.
void ExpectPanelFits(QWidget& container) {
    ExpectTextsFit(container);
    for (QLabel* label : container.findChildren<QLabel*>()) {
        if (QWidget* spin = FindGadget(&container, *GadgetIdOf(label) + 1); spin && !label->text().isEmpty()) {
            EXPECT_LT(label->geometry().right(), spin->x()) << label->text().toStdString();
        }
    }
    for (QWidget* control : container.findChildren<QWidget*>()) {
        if (!GadgetIdOf(control)) continue;
        const QWidget* page = control->parentWidget();
        EXPECT_GE(control->x(), 0) << control->objectName().toStdString();
        EXPECT_LE(control->geometry().right(), page->width() - 1) << control->objectName().toStdString();
    }
}

TEST_P(TextFit, ToolPanels) {
    PreviewPixmaps previews;
    ToolPanelHost host(*window.panelPage(), texts, previews, [](int, EventKind) {});
    ToolSettings tools;
    world::PlacedTree tree;

    ASSERT_FALSE(host.BuildObjectPanel(true, tools, tree));
    QApplication::processEvents();
    {
        SCOPED_TRACE("object panel");
        ExpectPanelFits(*window.panelPage());
    }

    ASSERT_FALSE(host.BuildTexturePanel(tools));
    QApplication::processEvents();
    {
        SCOPED_TRACE("texture panel");
        ExpectPanelFits(*window.panelPage());
    }

    ASSERT_FALSE(host.BuildTerrainPanel(tools));
    auto* tabs = FindGadget<QTabWidget>(window.panelPage(), gadget::kTerrainTabs);
    ASSERT_NE(tabs, nullptr);
    for (int page = 0; page < tabs->count(); ++page) {
        SCOPED_TRACE("terrain tab " + std::to_string(page));
        tabs->setCurrentIndex(page);
        QApplication::processEvents();
        ExpectPanelFits(*tabs->widget(page));
    }
    // Every tab is in sight and long enough for its title, which runs along the bar.
    const QTabBar* bar = tabs->tabBar();
    const bool vertical = bar->shape() == QTabBar::RoundedWest || bar->shape() == QTabBar::RoundedEast;
    for (int i = 0; i < bar->count(); ++i) {
        SCOPED_TRACE(bar->tabText(i).toStdString());
        const QRect tab = bar->tabRect(i);
        EXPECT_TRUE(bar->rect().contains(tab));
        EXPECT_LE(bar->fontMetrics().horizontalAdvance(bar->tabText(i)), vertical ? tab.height() : tab.width());
    }
}

TEST_P(TextFit, ToolTree) {
    QTreeWidget* tree = window.toolTree();
    tree->setEnabled(true);
    tree->expandAll();
    QApplication::processEvents();
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    const int viewport = tree->viewport()->width();
    const int scroll = tree->horizontalScrollBar()->maximum();
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QString text = (*it)->text(0);
        SCOPED_TRACE(text.toStdString());
        const QRect rect = tree->visualItemRect(*it);
        const int textEnd = rect.x() + tree->fontMetrics().horizontalAdvance(text) + 2 * margin;
        // Never cut short: whole in its row, and in sight or reached by scrolling.
        EXPECT_LE(textEnd, rect.x() + rect.width());
        EXPECT_LE(textEnd, viewport + scroll);
        EXPECT_EQ((*it)->toolTip(0).toStdString(), text.toStdString());
        // The six branches are told apart at a glance.
        if (text.startsWith(ToQString(texts[lang::kToolBranch]))) {
            EXPECT_LE(textEnd, viewport);
        }
    }
}

TEST_P(TextFit, Menus) {
    // Every menu title stays in the bar of the smallest window, none pushed out of sight, and
    // every item shows its text and its key whole.
    window.resize(kMinimumInnerSize, kMinimumInnerSize);
    QApplication::processEvents();
    QMenuBar* bar = window.menuBar();
    for (QAction* title : bar->actions()) {
        SCOPED_TRACE(title->text().toStdString());
        const QRect place = bar->actionGeometry(title);
        EXPECT_FALSE(place.isEmpty());
        EXPECT_TRUE(bar->rect().contains(place));
        EXPECT_LE(bar->fontMetrics().horizontalAdvance(title->text()), place.width());
        for (QAction* item : title->menu()->actions()) {
            if (item->isSeparator()) continue;
            SCOPED_TRACE(item->text().toStdString());
            const QFontMetrics metrics = title->menu()->fontMetrics();
            const QString key = item->shortcut().toString(QKeySequence::NativeText);
            EXPECT_LE(metrics.horizontalAdvance(item->text()) + metrics.horizontalAdvance(key),
                      title->menu()->actionGeometry(item).width());
        }
    }
}

TEST_P(TextFit, SecondaryWindows) {
    Settings settings;
    GraphicsWindow graphics(window, settings, texts, [](int, EventKind) {}, [](int) {});
    input::KeyBindings bindings;
    controls::ControlsWindow controls(&window, controls::DescribeControlsWindow(texts, bindings, [](std::int64_t code) {
        return std::to_string(code);
    }));
    LanguageWindow language(&window, texts, events, GetParam());
    WorldSizeWindow size(&window, texts);
    HeightMapWindow heightMap(&window, texts, false, {-1234.5678, 98765.4321});
    ProgressWindow progress(&window);
    progress.SetText(texts[lang::kNewWorldProgressStart]);
    for (QWidget* w : {&graphics.window(), static_cast<QWidget*>(&controls), static_cast<QWidget*>(&language),
                       static_cast<QWidget*>(&size), static_cast<QWidget*>(&heightMap), static_cast<QWidget*>(&progress)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        QApplication::processEvents();
        ExpectTextsFit(*w);
    }
    SCOPED_TRACE("progress");
    for (const std::string& text : {TileProgressText(texts, GetParam(), 16384, 16384), texts[lang::kOpenWorldProgressTrees],
                                    texts[lang::kOpenWorldProgressObjects], texts[lang::kHeightMapImporting],
                                    texts[lang::kHeightMapExporting]}) {
        progress.SetText(text);
        ExpectLabelFits(*progress.text());
    }
}

// The status line's position text at its longest, in the smallest window.
TEST_P(TextFit, PointerStatusLine) {
    window.resize(window.minimumSize());
    QApplication::processEvents();
    const std::string text = PointerStatusText(texts[lang::kStatusTile], texts[lang::kStatusHeight],
                                               {127, 127, -32768.0, -32768.0, -1000.0});
    window.ShowPointerStatus(text);
    const QStatusBar* line = window.statusBar();
    EXPECT_EQ(FromQString(line->currentMessage()), text);
    EXPECT_LE(line->fontMetrics().horizontalAdvance(line->currentMessage()), line->contentsRect().width()) << text;
}

// The question before two actions share an input, naming each action in turn.
TEST_P(TextFit, SharedInputQuestion) {
    for (const controls::BindingRow& row : controls::kBindingRows) {
        const std::string text = controls::SharedInputQuestion(texts, row);
        SCOPED_TRACE(text);
        std::unique_ptr<QMessageBox> box = QuestionBox(&window, texts[lang::kQuestionTitle], text);
        box->show();
        QApplication::processEvents();
        const QLabel* label = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(FromQString(label->text()), text);
        // Its lines, wrapped where the box wraps them.
        const QRect room = label->contentsRect();
        const int width = label->wordWrap() ? room.width() : std::numeric_limits<int>::max() / 2;
        const QRect lines = label->fontMetrics().boundingRect(QRect(0, 0, width, std::numeric_limits<int>::max() / 2),
                                                              label->wordWrap() ? Qt::TextWordWrap : 0, label->text());
        EXPECT_LE(lines.width(), room.width());
        EXPECT_LE(lines.height(), room.height());
        for (const QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
            EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
        }
    }
}

// The menus' items, the recent worlds' heading and the quit item among them, and the three
// answers of the question before a world is left.
TEST_P(TextFit, MenusAndTheLeaveQuestion) {
    for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
        menu->adjustSize();
        for (QAction* item : menu->actions()) {
            if (item->isSeparator() || item->text().isEmpty()) continue;
            SCOPED_TRACE(item->text().toStdString());
            EXPECT_LE(menu->fontMetrics().horizontalAdvance(item->text()), menu->actionGeometry(item).width());
        }
    }
    std::unique_ptr<QMessageBox> box =
        LeaveQuestionBox(&window, texts[lang::kQuestionTitle], texts[lang::kLeaveWorldQuestion], texts[lang::kSaveAndGoOn]);
    box->show();
    QApplication::processEvents();
    ASSERT_EQ(box->buttons().size(), 3);
    for (const QAbstractButton* button : box->buttons()) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width());
        EXPECT_LE(button->sizeHint().width(), button->width());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, testing::Values(kLanguageGerman, kLanguageEnglish),
                         [](const testing::TestParamInfo<int64_t>& info) {
                             return info.param == kLanguageGerman ? "German" : "English";
                         });

}  // namespace
}  // namespace orv::app
