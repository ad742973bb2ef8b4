#include "app/shell/MainWindow.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "app/core/Identifiers.h"
#include "app/qt/Gadgets.h"
#include "app/qt/Text.h"
#include "app/shell/OgreView.h"
#include "app/shell/ShellEvents.h"

namespace orv::app {
namespace {

struct ToolItem {
    int sublevel;
    int entry;
    const char* suffix;
};

// The tool tree in item order; the position is the tool index.
constexpr ToolItem kToolItems[tool::kCount] = {
    {0, lang::kToolSelect, ""},       {0, lang::kToolTerrain, ""},     {0, lang::kToolTexture, ""},
    {0, lang::kToolObjects, ""},      {1, lang::kToolPlants, ""},      {2, lang::kToolTrees, ""},
    {3, lang::kToolDeciduousTrees, ""}, {4, lang::kToolLinden, " 0"},  {5, lang::kToolWholeTree, " 3"},
    {5, lang::kToolTreeParts, ""},    {6, lang::kToolRoot, ""},        {6, lang::kToolTrunk, ""},
    {6, lang::kToolLeaves, ""},       {6, lang::kToolBranch, " 1"},    {6, lang::kToolBranch, " 2"},
    {6, lang::kToolBranch, " 3"},     {6, lang::kToolBranch, " 4"},    {6, lang::kToolBranch, " 5"},
    {6, lang::kToolBranch, " 6"},     {1, lang::kToolOther, ""},       {2, lang::kToolPlayerStone, ""},
};

// A menu item that knows whether its shortcut key chose it rather than the menu: the key acts
// on what is under the pointer, a click in the menu does not.
class KeyedAction : public QAction {
public:
    using QAction::QAction;
    bool byKey() const { return byKey_; }

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return QAction::event(event);
        byKey_ = true;
        const bool handled = QAction::event(event);
        byKey_ = false;
        return handled;
    }

private:
    bool byKey_ = false;
};

constexpr int kToolIndexRole = Qt::UserRole;
constexpr int kToolTreeIndentation = 12;  // pixels per sublevel

QString Entry(const LanguageTable& texts, int entry, std::string_view suffix = {}) {
    return ToQString(texts[static_cast<std::size_t>(entry)] + std::string(suffix));
}

}  // namespace

MainWindow::MainWindow(const LanguageTable& texts, ShellEvents& events, int posX, int posY, int width,
                       int height) {
    SetWindowId(this, window::kMain);
    setWindowTitle(Entry(texts, lang::kMainWindowTitle));
    setAttribute(Qt::WA_QuitOnClose, false);  // the main loop decides when the program ends
    setCentralWidget(new QWidget(this));
    setMinimumSize(kMinimumInnerSize, kMinimumInnerSize);
    move(posX, posY);
    resize(width, height);
    BuildMenu(texts, events);
    BuildToolTree(texts, events);
    // The status line under the client area shows the terrain under the pointer.
    statusBar()->setSizeGripEnabled(false);
    panelContainer_ = CreatePanelContainer();
    view_ = new OgreView(centralWidget());
    view_->setObjectName("view3d");
    LayoutSidePanels(width, height);
}

void MainWindow::BuildMenu(const LanguageTable& texts, ShellEvents& events) {
    QMenu* file = menuBar()->addMenu(Entry(texts, lang::kMenuTitle));
    auto add = [&](QMenu* menu, int id, const QString& text) {
        auto* item = new KeyedAction(text, menu);
        menu->addAction(item);
        SetMenuId(item, id);
        connect(item, &QAction::triggered, this, [&events, id, item] { events.PostMenu(id, item->byKey()); });
        menuItems_[static_cast<std::size_t>(id)] = item;
    };
    add(file, menu::kNewWorld, Entry(texts, lang::kMenuNewWorld));
    add(file, menu::kSaveWorld, Entry(texts, lang::kMenuSaveWorld));
    add(file, menu::kOpenWorld, Entry(texts, lang::kMenuOpenWorld));
    QMenu* settings = file->addMenu(Entry(texts, lang::kSubmenuTitle));
    add(settings, menu::kLanguage, Entry(texts, lang::kMenuLanguage));
    add(settings, menu::kGraphics, Entry(texts, lang::kMenuGraphics));
    add(settings, menu::kControls, Entry(texts, lang::kMenuControls));
    // After the submenu, so the places of the items before stay as they were.
    add(file, menu::kImportHeightMap, Entry(texts, lang::kMenuImportHeightMap));
    add(file, menu::kExportHeightMap, Entry(texts, lang::kMenuExportHeightMap));
    recentWorlds_ = file->addMenu(Entry(texts, lang::kMenuRecentWorlds));
    for (int place = 0; place < menu::kRecentWorlds; ++place) add(recentWorlds_, menu::kFirstRecentWorld + place, {});
    file->addSeparator();
    add(file, menu::kQuit, Entry(texts, lang::kMenuQuit));
    for (int id : {menu::kSaveWorld, menu::kImportHeightMap, menu::kExportHeightMap}) menuItems_[id]->setEnabled(false);
    ShowRecentWorlds({});

    // The shortcuts are fixed: Left Ctrl, the pointer toggle, acts only when pressed alone.
    QMenu* edit = menuBar()->addMenu(Entry(texts, lang::kMenuEdit));
    add(edit, menu::kUndo, Entry(texts, lang::kMenuUndo));
    add(edit, menu::kRedo, Entry(texts, lang::kMenuRedo));
    menuItems_[menu::kNewWorld]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    menuItems_[menu::kSaveWorld]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    menuItems_[menu::kOpenWorld]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    menuItems_[menu::kQuit]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    menuItems_[menu::kUndo]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    menuItems_[menu::kRedo]->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    menuItems_[menu::kUndo]->setEnabled(false);
    menuItems_[menu::kRedo]->setEnabled(false);
    // Not a typing field's: a field that has the keyboard takes Delete for its text.
    add(edit, menu::kDelete, Entry(texts, lang::kMenuDelete));
    menuItems_[menu::kDelete]->setShortcut(QKeySequence::Delete);
    menuItems_[menu::kDelete]->setEnabled(false);
    // Enabled with the first world, like saving; its key is bound in the controls window.
    edit->addSeparator();
    add(edit, menu::kZurMitte, Entry(texts, lang::kMenuZurMitte));
    menuItems_[menu::kZurMitte]->setEnabled(false);
}

void MainWindow::ShowRecentWorlds(const std::vector<std::string>& folders) {
    for (int place = 0; place < menu::kRecentWorlds; ++place) {
        QAction* item = menuItems_[static_cast<std::size_t>(menu::kFirstRecentWorld + place)];
        const bool shown = static_cast<std::size_t>(place) < folders.size();
        // The folder as the file system names it; "&" would mark a mnemonic.
        item->setText(shown ? QFile::decodeName(QByteArray::fromStdString(folders[static_cast<std::size_t>(place)]))
                                  .replace(QLatin1Char('&'), QStringLiteral("&&"))
                            : QString());
        item->setVisible(shown);
    }
    recentWorlds_->setEnabled(!folders.empty());
}

void MainWindow::BuildToolTree(const LanguageTable& texts, ShellEvents& events) {
    toolTree_ = new QTreeWidget(centralWidget());
    SetGadgetId(toolTree_, gadget::kToolTree);
    toolTree_->setHeaderHidden(true);
    toolTree_->setRootIsDecorated(true);
    // The deepest items are wider than the strip. A narrow indentation keeps all but the
    // longest whole; the column takes the width of what it shows, so the tree scrolls sideways
    // instead of cutting a text, and each item's tooltip holds its whole text.
    toolTree_->setIndentation(kToolTreeIndentation);
    toolTree_->header()->setStretchLastSection(false);
    toolTree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    toolTree_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    std::vector<QTreeWidgetItem*> parents;  // the last item of each sublevel
    for (int index = 0; index < tool::kCount; ++index) {
        const ToolItem& entry = kToolItems[index];
        QTreeWidgetItem* item = entry.sublevel == 0 || parents.size() < static_cast<std::size_t>(entry.sublevel)
                                    ? new QTreeWidgetItem(toolTree_)
                                    : new QTreeWidgetItem(parents[static_cast<std::size_t>(entry.sublevel - 1)]);
        item->setText(0, Entry(texts, entry.entry, entry.suffix));
        item->setToolTip(0, item->text(0));
        item->setData(0, kToolIndexRole, index);
        parents.resize(static_cast<std::size_t>(entry.sublevel));
        parents.push_back(item);
    }
    toolTree_->setEnabled(false);
    connect(toolTree_, &QTreeWidget::currentItemChanged, this, [this, &events] {
        if (!selectingProgrammatically_) events.PostGadget(gadget::kToolTree, EventKind::Change);
    });
}

QFrame* MainWindow::CreatePanelContainer() {
    // A panel taller than the container scrolls instead of being cut; the page takes the
    // container's whole height otherwise (the panel host stretches the terrain tabs to it).
    auto* container = new QScrollArea(centralWidget());
    SetGadgetId(container, gadget::kPanelContainer);
    container->setFrameStyle(QFrame::Box | QFrame::Plain);
    container->setLineWidth(1);
    container->setWidgetResizable(true);
    panelPage_ = new QWidget;
    panelPage_->setObjectName("panelPage");
    // Scrolling down never narrows the panels: the bar's room scrolls sideways instead.
    panelPage_->setMinimumWidth(kSidePanelWidth - 2 * container->frameWidth());
    container->setWidget(panelPage_);
    return container;
}

int MainWindow::barsHeight() const { return menuBar()->sizeHint().height() + statusBar()->sizeHint().height(); }

void MainWindow::ShowPointerStatus(const std::string& text) {
    const QString shown = ToQString(text);
    if (statusBar()->currentMessage() != shown) statusBar()->showMessage(shown);
}

void MainWindow::PlaceView() {
    const QSize client = centralWidget()->size();
    const Rect r = ViewLayout(client.width(), client.height());
    view_->setGeometry(r.x, r.y, r.width, r.height);
}

void MainWindow::LayoutSidePanels(int innerWidth, int innerHeight) {
    const SidePanels p = SidePanelLayout(innerWidth, innerHeight, barsHeight());
    toolTree_->setGeometry(p.toolTree.x, p.toolTree.y, p.toolTree.width, std::max(0, p.toolTree.height));
    panelContainer_->setGeometry(p.panelContainer.x, p.panelContainer.y, p.panelContainer.width,
                                 std::max(0, p.panelContainer.height));
}

int MainWindow::currentToolIndex() const {
    const QTreeWidgetItem* item = toolTree_->currentItem();
    return item ? item->data(0, kToolIndexRole).toInt() : -1;
}

void MainWindow::ShowEditState(bool canUndo, bool canRedo, bool canDelete, bool worldOpen, const std::string& title) {
    menuItems_[menu::kUndo]->setEnabled(canUndo);
    menuItems_[menu::kRedo]->setEnabled(canRedo);
    menuItems_[menu::kDelete]->setEnabled(canDelete);
    for (int id : {menu::kSaveWorld, menu::kImportHeightMap, menu::kExportHeightMap, menu::kZurMitte}) menuItems_[id]->setEnabled(worldOpen);
    toolTree_->setEnabled(worldOpen);
    panelContainer_->setEnabled(worldOpen);
    setWindowTitle(ToQString(title));
}

void MainWindow::SelectTool(int index) {
    selectingProgrammatically_ = true;
    for (QTreeWidgetItemIterator it(toolTree_); *it; ++it) {
        if ((*it)->data(0, kToolIndexRole).toInt() == index) toolTree_->setCurrentItem(*it);
    }
    selectingProgrammatically_ = false;
}

}  // namespace orv::app
