#pragma once

// Orvandel [--help | --version | WORLD_FOLDER]

#include <string>
#include <vector>

namespace orv::app {

struct CommandLine {
    enum class Action { Run, Help, Version, Error } action = Action::Run;
    std::string worldFolder;  // empty: start without a world
    std::string error;        // for Action::Error
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);  // without argv[0]
std::string UsageText();

}  // namespace orv::app
