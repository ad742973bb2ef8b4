#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace orv::tools {

// Exit codes of the world tool.
inline constexpr int ExitOk = 0;
inline constexpr int ExitProblems = 1;  // problems found, or a world the editor would refuse
inline constexpr int ExitUsage = 2;

// Runs one command line (without the program name) of the world tool.
int RunWorldTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace orv::tools
