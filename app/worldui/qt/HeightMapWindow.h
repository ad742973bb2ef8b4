#pragma once

// The height map window: a file and the heights of the map's lowest and highest value, for an
// import or an export.

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/language/LanguageTable.h"
#include "world/core/HeightMapTransfer.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv::app {

class CloseRequestFilter;

struct HeightMapChoice {
    std::string file;  // as the file system names it
    world::HeightRange range;
};

// The text a height shows in the window, and back: a number (',' also as decimal point).
std::string HeightText(double height);
std::optional<double> ParseHeight(const std::string& text);

class HeightMapWindow : public QWidget {
public:
    // exporting: the file is one to write (the requester asks for a new name).
    HeightMapWindow(QWidget* mainWindow, const LanguageTable& texts, bool exporting, const world::HeightRange& range);
    ~HeightMapWindow() override;

    // Waits for the button (or Return) or the close box, as the world size window does. A
    // range with low not below high goes to `refused` and the window stays. The choice, or
    // nothing when the window was closed or no file was named.
    std::optional<HeightMapChoice> Run(const std::function<void()>& refused, const std::function<void()>& discardEvents);

    QLineEdit* file() const { return file_; }
    QLineEdit* low() const { return low_; }
    QLineEdit* high() const { return high_; }
    QPushButton* button() const { return button_; }

private:
    void ChooseFile();

    const LanguageTable& texts_;
    bool exporting_;
    QLineEdit* file_ = nullptr;
    QLineEdit* low_ = nullptr;
    QLineEdit* high_ = nullptr;
    QPushButton* button_ = nullptr;
    std::unique_ptr<CloseRequestFilter> closeBox_;
    bool clicked_ = false;
};

}  // namespace orv::app
