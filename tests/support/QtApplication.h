#pragma once

// One QApplication for a display test program, made on the private X server before the first
// test and gone before that server stops. Including this header sets it up.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "support/Wait.h"

class QApplication;

namespace orv::test {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    QtApplicationEnvironment();
    ~QtApplicationEnvironment() override;
    void SetUp() override;
    void TearDown() override;

private:
    int argc_ = 1;
    char name_[16] = "orvandel-test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

inline ::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// Delivers what is queued, as one pass of the main loop's event pump does.
void PumpEvents();

// Delivers events until `done` holds (true) or `timeout` passes (false).
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = kWaitTimeout);

}  // namespace orv::test
