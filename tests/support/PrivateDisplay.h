#pragma once

#include <string>
#include <sys/types.h>

namespace orv::test {

// A private Xvfb server for one test process. Starting it sets DISPLAY, so everything the
// test opens afterwards (Qt, OGRE, Xlib, xdotool) talks to this server only.
class PrivateDisplay {
public:
    // Starts Xvfb with a screen of the given size; throws when it cannot.
    explicit PrivateDisplay(int width = 1280, int height = 1024);
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    const std::string& name() const { return name_; }  // for example ":42"

private:
    pid_t pid_ = -1;
    std::string name_;
};

// The display started for this test program by the test main, or null.
PrivateDisplay* CurrentDisplay();

// Runs a shell command with this process's environment (DISPLAY included); returns its exit code.
int RunCommand(const std::string& command);

}  // namespace orv::test
