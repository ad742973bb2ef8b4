#pragma once

// One QApplication for a display test program, created on the private X server and gone before
// that server stops.

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <gtest/gtest.h>

namespace orv::test {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app_ = new QApplication(argc_, argv_); }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    int argc_ = 1;
    char name_[16] = "orvandel-test";
    char* argv_[2] = {name_, nullptr};
    QApplication* app_ = nullptr;
};

inline ::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// Delivers what is queued, as one pass of the main loop's event pump does.
inline void PumpEvents() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace orv::test
