#pragma once

// Window 1: asks for the number of tiles per side of a new world.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/language/LanguageTable.h"
#include "app/worldui/core/WorldSizeInput.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv::app {

class CloseRequestFilter;

class WorldSizeWindow : public QWidget {
public:
    WorldSizeWindow(QWidget* mainWindow, const LanguageTable& texts);
    ~WorldSizeWindow() override;

    // Waits for the button or the close box, keeping the window in front of the editor's
    // other windows. A refused entry goes to `refused` and the window stays. The size, or
    // nothing when the window was closed. `discardEvents` drops what the editor's own
    // windows queued meanwhile.
    std::optional<std::int64_t> Run(const std::function<void(const WorldSize&)>& refused,
                                    const std::function<void()>& discardEvents);

    QLineEdit* input() const { return input_; }
    QPushButton* button() const { return button_; }

private:
    QLabel* label_ = nullptr;
    QLineEdit* input_ = nullptr;
    QPushButton* button_ = nullptr;
    std::unique_ptr<CloseRequestFilter> closeBox_;
    bool clicked_ = false;
};

}  // namespace orv::app
