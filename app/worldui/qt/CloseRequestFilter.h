#pragma once

// Notes the close box of one window and keeps the window open: the world windows decide
// themselves when they close. Installed on the application, so it sees the request before
// the shell's own filter turns it into a main-loop event that nobody would read meanwhile.

#include <QObject>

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

}  // namespace orv::app
