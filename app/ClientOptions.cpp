/*
 * Turns the argument list into ClientOptions or a one-line reason for refusing it.
 * ParseClientOptions starts from the defaults, reads flags with their values from left to right,
 * and checks the combined result at the end. The first problem found ends the parse, so the caller
 * gets either options or an error, not both.
 */
#include "app/ClientOptions.h"

#include <charconv>
#include <cmath>

namespace {

// Accepts the text only when the whole of it is a number that fits T: "12" passes, while "12x"
// stops at the x and fails. Empty text, a leading space or plus sign, and an overflowing value
// fail too.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc{} && stop == end;
}

ParsedOptions fail(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

ParsedOptions ParseClientOptions(const std::vector<std::string>& args, const ClientOptions& defaults) {
    // A flag that is not given keeps its default, and a repeated flag keeps its last value.
    ClientOptions options = defaults;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Help ends the parse at once, so later arguments and the final checks cannot turn it into
        // an error; a mistake before it still does.
        if (flag == "--help") {
            options.help = true;
            return {options, {}};
        }
        if (i + 1 >= args.size()) return fail("missing value after " + flag);
        // The index moves past the value, so the next round starts at a flag. A value is taken as
        // it stands, even when it begins with dashes.
        const std::string& value = args[++i];
        if (flag == "--package") {
            options.package = value;
        } else if (flag == "--data") {
            options.dataDir = value;
        } else if (flag == "--frames") {
            int frames = 0;
            if (!parseNumber(value, frames) || frames < 0) return fail("--frames needs a whole number >= 0, not '" + value + "'");
            options.frames = frames;
        } else if (flag == "--seconds") {
            double seconds = 0;
            // "nan" and "inf" parse as numbers, but no clock ever reaches them.
            if (!parseNumber(value, seconds) || !std::isfinite(seconds) || seconds < 0)
                return fail("--seconds needs a finite number >= 0, not '" + value + "'");
            options.seconds = seconds;
        } else {
            return fail("unknown option " + flag);
        }
    }
    // Checked after the loop, so the order of the flags does not matter and a budget or path that
    // came from the defaults is checked as well.
    if (options.frames && options.seconds) return fail("--frames and --seconds exclude each other");
    if (options.package.empty()) return fail("no package given");
    if (options.dataDir.empty()) return fail("no data directory given");
    return {options, {}};
}

std::string ClientUsage() { return "usage: vqr-client [--package PATH] [--data DIR] [--frames N | --seconds S] [--help]"; }

std::string ClientHelp() {
    return ClientUsage() + "\n"
           "Runs the client headless on an app package (a zip file or a folder) until the budget is spent,\n"
           "the scripts quit, or SIGINT or SIGTERM asks it to stop; the stored settings are saved at the end.\n"
           "  --package PATH  the app package (default: the sample package of the build)\n"
           "  --data DIR      the data directory (default: vqr-data beside the build)\n"
           "  --frames N      runs N frames\n"
           "  --seconds S     runs S seconds of real time\n"
           "  --help          prints this text\n"
           "Exit status:\n"
           "  0  the run ended as asked and no script error reached the error handler\n"
           "  1  the package or the data directory cannot be used\n"
           "  2  the command line is wrong\n"
           "  3  the package could not boot: no entry script main, or no function main in it\n"
           "  4  a script error reached the error handler\n";
}
