/*
 * Runs ParseCommandLine over a table of argument lists and checks the action, the world folder,
 * and that an error text is set exactly for the Error cases.
 */
#include "app/core/CommandLine.h"

#include <gtest/gtest.h>

namespace orv::app {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, Forms) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::string folder;
    };
    // A lone argument is the world folder, and "--version" wins even after a folder. "--" lets a
    // dash-led name through as a folder, while an unknown option, two folders or an empty argument
    // are errors.
    const Case cases[] = {
        {{}, Action::Run, ""},
        {{"../Welten/Insel"}, Action::Run, "../Welten/Insel"},
        {{"--help"}, Action::Help, ""},
        {{"-h"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
        {{"Welt", "--version"}, Action::Version, ""},
        {{"--", "-Welt"}, Action::Run, "-Welt"},
        {{"--frobnicate"}, Action::Error, ""},
        {{"a", "b"}, Action::Error, ""},
        {{""}, Action::Error, ""},
    };
    for (const Case& c : cases) {
        CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action) << testing::PrintToString(c.args);
        EXPECT_EQ(line.worldFolder, c.folder);
        EXPECT_EQ(line.error.empty(), c.action != Action::Error);
    }
}

}  // namespace
}  // namespace orv::app
