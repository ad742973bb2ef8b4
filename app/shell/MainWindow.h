#pragma once

// Window 0: menu bar, tool tree 3, panel container 4 and the 3D view.

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <string>

#include "app/core/Identifiers.h"
#include "app/core/Layout.h"
#include "app/language/LanguageTable.h"

class QAction;
class QFrame;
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
    OgreView* view() const { return view_; }
    QAction* menuItem(int id) const { return menuItems_.at(static_cast<std::size_t>(id)); }
    QWidget* client() const { return centralWidget(); }

    // Places the 3D view once, from the client area as it is now.
    void PlaceView();
    void LayoutSidePanels(int innerWidth, int innerHeight);

    int menuBarHeight() const;
    // Inner width and height, menu bar included.
    QSize innerSize() const { return size(); }

    // The tool index of the tree's current item, or -1.
    int currentToolIndex() const;
    void SelectTool(int index);  // programmatic, raises no event
    // What the edit menu offers, and the title for the open world.
    void ShowEditState(bool canUndo, bool canRedo, bool canDelete, const std::string& title);

private:
    void BuildMenu(const LanguageTable& texts, ShellEvents& events);
    void BuildToolTree(const LanguageTable& texts, ShellEvents& events);
    QFrame* CreatePanelContainer();

    QTreeWidget* toolTree_ = nullptr;
    QFrame* panelContainer_ = nullptr;
    OgreView* view_ = nullptr;
    std::array<QAction*, menu::kCount> menuItems_{};
    bool selectingProgrammatically_ = false;
};

}  // namespace orv::app
