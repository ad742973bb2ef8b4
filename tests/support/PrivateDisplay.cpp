/*
 * Starts Xvfb as a child process, learns the display number it chose through a pipe, and points
 * DISPLAY at it. The destructor stops the child and reaps it. RunCommand runs a shell command and
 * turns its wait status into an exit code.
 */
#include "support/PrivateDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace orv::test {

PrivateDisplay::PrivateDisplay(int width, int height) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The write end's descriptor number goes on Xvfb's command line; the child keeps that
    // descriptor across exec.
    const std::string fd = std::to_string(pipeFds[1]);
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::close(pipeFds[0]);
        // Xvfb picks a free display number and writes it to the pipe once it accepts clients.
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                 "-nolisten", "tcp", "-noreset", "+extension", "XTEST", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The parent closed its write end first, so when Xvfb writes nothing (for example when exec
    // fails and the child exits with 127), the read loop ends at end of file with an empty number.
    std::string number;
    char c;
    while (::read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(pipeFds[0]);
    // With no number, the child is killed and waited for before throwing, so no zombie process
    // remains.
    if (number.empty()) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        throw std::runtime_error("Xvfb did not start");
    }
    // WAYLAND_DISPLAY is removed so that clients which would prefer Wayland connect to this X
    // server.
    name_ = ":" + number;
    ::setenv("DISPLAY", name_.c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
}

PrivateDisplay::~PrivateDisplay() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        // waitpid is retried when a signal interrupts it, so the child is reaped before the
        // destructor returns.
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

int RunCommand(const std::string& command) {
    const int status = std::system(command.c_str());
    // -1 stands for a failed system call or a command that did not exit normally, such as one
    // killed by a signal.
    if (status < 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace orv::test
