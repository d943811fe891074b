/*
 * Runs a table of version pairs through VQRUtils::CompVersion and expects 1, 0 or -1, naming both
 * strings when a pair fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VQRUtils.h"

namespace {

struct VersionCase {
    std::string a;
    std::string b;
    int expected;
};

TEST(CompVersion, ComparesPartByPartAsNumbers) {
    // An empty part equals zero, so "1..2" matches "1.0.2", but a missing part ranks lower: "1.2"
    // comes before "1.2.0".
    const std::vector<VersionCase> cases = {
        {"1.2.10", "1.2.9", 1},  {"1.2.9", "1.2.10", -1}, {"1.10", "1.9", 1},   {"1.2", "1.2.0", -1},
        {"1.2.0", "1.2", 1},     {"1.x", "1.0", 0},       {"", "", 0},          {"1.0.3", "1.1.0", -1},
        {"2.0.0", "2.0.0", 0},   {"10.0", "9.9", 1},      {"1.02", "1.2", 0},   {"-1", "0", -1},
        {"1..2", "1.0.2", 0},    {"1", "", 1},            {" 3 .4", "3.4", 0}, {"2147483648", "0", 0},
    };
    for (const VersionCase& c : cases) {
        EXPECT_EQ(VQRUtils::CompVersion(c.a, c.b), c.expected) << '"' << c.a << "\" vs \"" << c.b << '"';
    }
}

}  // namespace
