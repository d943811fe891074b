/*
 * Hands the arguments after the program name to RunPackCommand and exits with its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/pack/PackCommand.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return vqrpack::RunPackCommand(args, std::cout, std::cerr);
}
