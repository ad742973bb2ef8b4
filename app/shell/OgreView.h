#pragma once

// The native child window OGRE renders into. Qt must not paint it.

#include <QWidget>
#include <functional>

namespace orv::app {

class OgreView : public QWidget {
public:
    explicit OgreView(QWidget* parent);
    QPaintEngine* paintEngine() const override { return nullptr; }

    // Called when the view was uncovered and needs a frame while the loop does not render.
    std::function<void()> onExposed;

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace orv::app
