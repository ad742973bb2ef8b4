/*
 * Reads the arguments left to right: help, version or any error returns at once without looking
 * further, and otherwise the result is Run with at most one world folder.
 */
#include "app/core/CommandLine.h"

namespace orv::app {

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    bool onlyFolders = false;  // after "--" a folder may start with a dash
    for (const std::string& arg : arguments) {
        // The first "--" is consumed, and a second one after it is taken as the folder.
        if (!onlyFolders && arg == "--") {
            onlyFolders = true;
        } else if (!onlyFolders && (arg == "--help" || arg == "-h")) {
            return {CommandLine::Action::Help, {}, {}};
        } else if (!onlyFolders && arg == "--version") {
            return {CommandLine::Action::Version, {}, {}};
        } else if (!onlyFolders && !arg.empty() && arg[0] == '-') {
            return {CommandLine::Action::Error, {}, "unknown option: " + arg};
        } else if (!line.worldFolder.empty()) {
            return {CommandLine::Action::Error, {}, "only one world folder can be given"};
        } else if (arg.empty()) {
            return {CommandLine::Action::Error, {}, "the world folder name is empty"};
        } else {
            line.worldFolder = arg;
        }
    }
    return line;
}

std::string UsageText() {
    return "Usage: Orvandel [WORLD_FOLDER]\n"
           "       Orvandel --help | --version\n"
           "\n"
           "Opens the world editor. Run it from its Bin/ folder so that ../Data/ is found.\n"
           "WORLD_FOLDER  a world folder to open right after start-up\n"
           "--help        show this text\n"
           "--version     show the program's version\n";
}

}  // namespace orv::app
