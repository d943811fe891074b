/*
 * Turns the command line into PackOptions, runs Pack and reports the outcome as text and exit
 * status. Parsing finishes before packing starts, so a bad command line writes no files. Results
 * and help go to the output stream and problems to the error stream. Exceptions derived from
 * std::exception end here as a single line and status 1.
 */
#include "tools/pack/PackCommand.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "tools/pack/PackError.h"
#include "tools/pack/Packer.h"

namespace vqrpack {
namespace {

constexpr const char* kUsage = "usage: vqr-pack SOURCE OUTPUT [--cdn DIR] [--platform NAME]";

constexpr const char* kHelp =
    "Builds the resource bundles that SOURCE/bundles.json describes, the platform's manifest bundle\n"
    "and the version lists version.json and version_32.json into OUTPUT. Every file is written\n"
    "aside first and moved into place only when all of them are written.\n"
    "  --cdn DIR        also writes each file as <res>.<md5> into DIR, as the content server serves it\n"
    "  --platform NAME  names the manifest bundle (default Android)\n"
    "  --help           prints this text\n"
    "Exit status: 0 when packed, 1 for a bad command line or a failed pack (one line on stderr).\n";

// Returns nothing on failure and then leaves the reason in problem. When an option is repeated,
// the last value wins.
std::optional<PackOptions> parse(const std::vector<std::string>& args, std::string& problem) {
    PackOptions options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--cdn" || arg == "--platform") {
            // Only a missing or empty value is refused. In "--cdn --platform" the second word is
            // taken as the directory.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                problem = arg + " needs a value";
                return std::nullopt;
            }
            // Advancing i here uses up the value, so the loop does not read it again as a
            // positional argument.
            if (arg == "--cdn") options.cdn = args[++i];
            else options.platform = args[++i];
        } else if (arg.starts_with("--")) {
            // Only words starting with two dashes are treated as options, so "-x" counts as a
            // positional argument.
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
    // Help is looked for before parsing, so it works anywhere on the line, even beside arguments
    // that would be refused.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        out << kUsage << "\n" << kHelp;
        return 0;
    }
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
    // Reached only after one of the handlers has printed its message.
    return 1;
}

}  // namespace vqrpack
