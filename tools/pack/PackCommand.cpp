#include "tools/pack/PackCommand.h"

#include <exception>
#include <optional>

#include "tools/pack/PackError.h"
#include "tools/pack/Packer.h"

namespace vqrpack {
namespace {

constexpr const char* kUsage = "usage: vqr-pack SOURCE OUTPUT [--cdn DIR] [--platform NAME]";

std::optional<PackOptions> parse(const std::vector<std::string>& args, std::string& problem) {
    PackOptions options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--cdn" || arg == "--platform") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                problem = arg + " needs a value";
                return std::nullopt;
            }
            if (arg == "--cdn") options.cdn = args[++i];
            else options.platform = args[++i];
        } else if (arg.starts_with("--")) {
            problem = "unknown option " + arg;
            return std::nullopt;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2 || positional[0].empty() || positional[1].empty()) {
        problem = kUsage;
        return std::nullopt;
    }
    options.source = positional[0];
    options.output = positional[1];
    return options;
}

}  // namespace

int RunPackCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string problem;
    const std::optional<PackOptions> options = parse(args, problem);
    if (!options) {
        err << "vqr-pack: " << problem << "\n";
        return 1;
    }
    try {
        const std::vector<PackedFile> files = Pack(*options);
        out << "vqr-pack: " << files.size() << " files written to " << options->output.string() << "\n";
        return 0;
    } catch (const PackError& error) {
        err << "vqr-pack: " << error.what() << "\n";
    } catch (const std::exception& error) {
        err << "vqr-pack: " << error.what() << "\n";
    }
    return 1;
}

}  // namespace vqrpack
