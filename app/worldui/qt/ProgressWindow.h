#pragma once

// Window 3: a line of text and a bar while a world is created or opened.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

class QLabel;
class QProgressBar;

namespace orv::app {

class CloseRequestFilter;

class ProgressWindow : public QWidget {
public:
    explicit ProgressWindow(QWidget* mainWindow);
    ~ProgressWindow() override;

    void SetRange(std::int64_t maximum);
    void SetValue(std::int64_t value);
    void SetText(std::string_view text);

    // Brings the window to the front and handles what is pending so that it repaints; events
    // meant for the editor are dropped through `discardEvents`.
    void ActivateAndDrain(const std::function<void()>& discardEvents);

    // Waits until the window can be drawn and draws it, so that it shows before the first long
    // step rather than after it. Events meant for the editor are dropped as above.
    void ShowNow(const std::function<void()>& discardEvents);

    // Whether its close box was clicked; the window stays until its owner closes it.
    bool CloseRequested() const;

    QLabel* text() const { return text_; }
    QProgressBar* bar() const { return bar_; }

private:
    QLabel* text_ = nullptr;
    QProgressBar* bar_ = nullptr;
    std::unique_ptr<CloseRequestFilter> closeBox_;  // the owner decides whether its work can stop
};

}  // namespace orv::app
