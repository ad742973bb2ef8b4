#pragma once

// Notes the close box of one window and keeps the window open: the world windows decide
// themselves when they close. Installed on the application, so it sees the request before
// the shell's own filter turns it into a main-loop event that nobody would read meanwhile.

#include <QObject>
#include <functional>

class QWidget;

namespace orv::app {

class CloseRequestFilter : public QObject {
public:
    explicit CloseRequestFilter(QWidget* window);
    ~CloseRequestFilter() override;

    bool requested() const { return requested_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    bool requested_ = false;
};

// The wait of a world window that runs its own loop: keeps it in front of the editor's other
// windows (unless another modal window, such as a file requester, stands over it) and runs
// events until its button was clicked (true; `clicked` is reset) or its close box (false).
// `discardEvents` drops what the editor's own windows queued meanwhile.
bool WaitForButton(QWidget& window, const CloseRequestFilter& closeBox, bool& clicked,
                   const std::function<void()>& discardEvents);

}  // namespace orv::app
