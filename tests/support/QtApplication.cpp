/*
 * Owns the test program's one QApplication through a gtest global environment, made in SetUp and
 * destroyed in TearDown, and delivers Qt events for the tests.
 */
#include "support/QtApplication.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>

namespace orv::test {

QtApplicationEnvironment::QtApplicationEnvironment() = default;
QtApplicationEnvironment::~QtApplicationEnvironment() = default;

void QtApplicationEnvironment::SetUp() { app_ = std::make_unique<QApplication>(argc_, argv_); }

void QtApplicationEnvironment::TearDown() { app_.reset(); }

void PumpEvents() {
    // Several passes, so events posted while earlier ones are handled are delivered too.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    return WaitUntil(
        [&] {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            return done();
        },
        timeout);
}

}  // namespace orv::test
