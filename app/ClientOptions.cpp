#include "app/ClientOptions.h"

#include <charconv>

namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc{} && stop == end;
}

ParsedOptions fail(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

ParsedOptions ParseClientOptions(const std::vector<std::string>& args, const ClientOptions& defaults) {
    ClientOptions options = defaults;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (i + 1 >= args.size()) return fail("missing value after " + flag);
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
            if (!parseNumber(value, seconds) || seconds < 0) return fail("--seconds needs a number >= 0, not '" + value + "'");
            options.seconds = seconds;
        } else {
            return fail("unknown option " + flag);
        }
    }
    if (options.frames && options.seconds) return fail("--frames and --seconds exclude each other");
    if (options.package.empty()) return fail("no package given");
    if (options.dataDir.empty()) return fail("no data directory given");
    return {options, {}};
}
