#pragma once

#include <ostream>
#include <string>
#include <vector>

// The world tool's height map commands: export-heightmap and import-heightmap.
namespace orv::tools {

bool IsHeightMapCommand(const std::string& command);

// Runs one of them on its operands and options (the command name left out).
int RunHeightMapCommand(const std::string& command, const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err);

// The lines the tool's usage text gives them.
extern const char* const HeightMapUsage;

}  // namespace orv::tools
