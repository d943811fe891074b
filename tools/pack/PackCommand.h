#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace vqrpack {

// The command line: vqr-pack SOURCE OUTPUT [--cdn DIR] [--platform NAME], or vqr-pack --help.
// Returns the exit code: 0 after packing (one summary line on out) or the help text, 1 with one
// line on err for a bad command line or a failed pack.
int RunPackCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vqrpack
