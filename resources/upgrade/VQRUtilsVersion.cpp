/*
 * Orders two dotted version strings by comparing their parts as numbers from the left, and returns
 * -1, 0 or 1.
 */
#include "core/VQRUtils.h"

#include <optional>
#include <string>
#include <vector>

#include "core/StringExt.h"

namespace {

// Every "." splits, so "1..2" has an empty middle part and "" is one empty part.
std::vector<std::string> partsOf(const std::string& version) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (auto dot = version.find('.'); dot != std::string::npos; dot = version.find('.', start)) {
        parts.push_back(version.substr(start, dot - start));
        start = dot + 1;
    }
    parts.push_back(version.substr(start));
    return parts;
}

int sign(long long difference) { return difference < 0 ? -1 : difference > 0 ? 1 : 0; }

}  // namespace

int VQRUtils::CompVersion(const std::string& versionA, const std::string& versionB) {
    const auto a = partsOf(versionA);
    const auto b = partsOf(versionB);
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const std::int32_t partA = StringExt::ToInt32(std::optional<std::string>(a[i]), 0);
        const std::int32_t partB = StringExt::ToInt32(std::optional<std::string>(b[i]), 0);
        // The first unequal part decides, so "1.10" is above "1.9" (10 against 9). Widening before
        // the subtraction matters because two int32 values can differ by more than an int32 holds.
        if (partA != partB) return sign(static_cast<long long>(partA) - partB);
    }
    // With all shared parts equal the longer version wins: "1.2" against "1.2.0" gives sign(2 -
    // 3), which is -1.
    return sign(static_cast<long long>(a.size()) - static_cast<long long>(b.size()));
}
