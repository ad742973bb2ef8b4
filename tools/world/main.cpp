/*
 * Passes the command line, minus the program name, to the world tool.
 */
#include <iostream>
#include <string>
#include <vector>

#include "WorldTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return orv::tools::RunWorldTool(args, std::cout, std::cerr);
}
