/*
 * Checks BundlesOnCycles, which takes a list of bundles with their dependencies and returns the
 * names of those that can reach themselves.
 */
#include <gtest/gtest.h>

#include "engine/bundle/BundleCycles.h"

namespace {

using Graph = std::vector<std::pair<std::string, std::vector<std::string>>>;
using Names = std::set<std::string, std::less<>>;

// Merely leading into a ring does not count: in "tail into a ring", x reaches a but nothing
// returns to x. Dependencies without an entry of their own, such as "ghost", are dead ends.
TEST(BundleCycles, FindsExactlyTheBundlesThatReachThemselves) {
    struct Case {
        std::string name;
        Graph graph;
        Names onCycles;
    };
    for (const Case& c : std::vector<Case>{
             {"chain", {{"a", {"b"}}, {"b", {"c"}}, {"c", {}}}, {}},
             {"diamond", {{"a", {"b", "c"}}, {"b", {"d"}}, {"c", {"d"}}, {"d", {}}}, {}},
             {"self", {{"a", {"a"}}, {"b", {"a"}}}, {"a"}},
             {"pair", {{"a", {"b"}}, {"b", {"a"}}}, {"a", "b"}},
             {"tail into a ring", {{"x", {"a"}}, {"a", {"b"}}, {"b", {"c"}}, {"c", {"a", "y"}}}, {"a", "b", "c"}},
             {"unlisted dependency", {{"a", {"ghost"}}}, {}},
             {"two rings", {{"a", {"b"}}, {"b", {"a", "c"}}, {"c", {"d"}}, {"d", {"c"}}}, {"a", "b", "c", "d"}},
         }) {
        EXPECT_EQ(engine::BundlesOnCycles(c.graph), c.onCycles) << c.name;
    }
}

TEST(BundleCycles, ADeepChainNeedsNoDeepStack) {
    Graph chain;
    for (int i = 0; i < 200'000; ++i) chain.push_back({"b" + std::to_string(i), {"b" + std::to_string(i + 1)}});
    EXPECT_TRUE(engine::BundlesOnCycles(chain).empty());
    // The last bundle, b199999, now also points to b0, closing a ring of all 200,000 listed
    // bundles; the unlisted b200000 stays out.
    chain.back().second.push_back("b0");
    EXPECT_EQ(engine::BundlesOnCycles(chain).size(), 200'000u);
}

}  // namespace
