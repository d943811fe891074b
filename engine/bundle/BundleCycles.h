#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The bundles that reach themselves again through their dependencies: those on a cycle of the
// graph (a strongly connected group of two or more, or a bundle listing itself). One pass over
// the graph, so a manifest answers for every bundle without walking it once per bundle.
std::set<std::string, std::less<>> BundlesOnCycles(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& graph);

}  // namespace engine
