/*
 * Parses the arguments after the program name. Help, version and command-line errors are answered
 * on the console before Qt starts, and an error exits with code 2 and the usage text on stderr.
 * Only Run builds the QApplication and a Shell, and Shell::Run's result becomes the exit code.
 */
#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "app/core/CommandLine.h"
#include "app/core/TestSeams.h"
#include "app/shell/Shell.h"

int main(int argc, char** argv) {
    using orv::app::CommandLine;
    const CommandLine line = orv::app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
        case CommandLine::Action::Help: std::fputs(orv::app::UsageText().c_str(), stdout); return 0;
        case CommandLine::Action::Version: std::printf("Orvandel %s\n", ORV_VERSION); return 0;
        case CommandLine::Action::Error:
            std::fprintf(stderr, "Orvandel: %s\n%s", line.error.c_str(), orv::app::UsageText().c_str());
            return 2;
        case CommandLine::Action::Run: break;
    }
    QApplication app(argc, argv);
    orv::app::Shell shell(app, line, orv::app::ReadTestSeamsFromEnvironment());
    return shell.Run();
}
