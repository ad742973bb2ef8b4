#pragma once

// Window 0: menu bar, tool tree 3, panel container 4 and the 3D view.

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/Identifiers.h"
#include "app/core/Layout.h"
#include "app/language/LanguageTable.h"

class QAction;
class QFrame;
class QMenu;
class QTreeWidget;

namespace orv::app {

class OgreView;
class ShellEvents;

class MainWindow : public QMainWindow {
public:
    // Builds the window at outer position (posX, posY) with inner size width × height (menu bar
    // included), without showing it.
    MainWindow(const LanguageTable& texts, ShellEvents& events, int posX, int posY, int width, int height);

    QTreeWidget* toolTree() const { return toolTree_; }
    QFrame* panelContainer() const { return panelContainer_; }
    // The page inside the container that the tool panels are built on: it scrolls when a
    // panel is taller than the container.
    QWidget* panelPage() const { return panelPage_; }
    OgreView* view() const { return view_; }
    QAction* menuItem(int id) const { return menuItems_.at(static_cast<std::size_t>(id)); }
    QWidget* client() const { return centralWidget(); }

    // Places the 3D view once, from the client area as it is now.
    void PlaceView();
    void LayoutSidePanels(int innerWidth, int innerHeight);

    // The menu bar's and the status line's height together: what the client area lacks of
    // the inner height.
    int barsHeight() const;
    // The status line's text (the position under the pointer); empty clears it.
    void ShowPointerStatus(const std::string& text);
    // Inner width and height, menu bar included.
    QSize innerSize() const { return size(); }

    // The tool index of the tree's current item, or -1.
    int currentToolIndex() const;
    void SelectTool(int index);  // programmatic, raises no event
    // What the edit menu offers, whether the world's controls (tool tree, panel, save, height
    // maps) act, and the title for the open world.
    void ShowEditState(bool canUndo, bool canRedo, bool canDelete, bool worldOpen, const std::string& title);
    // The recent worlds submenu: one item per folder, newest first.
    void ShowRecentWorlds(const std::vector<std::string>& folders);

private:
    void BuildMenu(const LanguageTable& texts, ShellEvents& events);
    void BuildToolTree(const LanguageTable& texts, ShellEvents& events);
    QFrame* CreatePanelContainer();

    QTreeWidget* toolTree_ = nullptr;
    QFrame* panelContainer_ = nullptr;
    QWidget* panelPage_ = nullptr;
    OgreView* view_ = nullptr;
    std::array<QAction*, menu::kCount> menuItems_{};
    QMenu* recentWorlds_ = nullptr;
    bool selectingProgrammatically_ = false;
};

}  // namespace orv::app
