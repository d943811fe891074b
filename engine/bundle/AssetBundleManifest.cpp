/*
 * Holds the dependency graph of a set of bundles and answers questions about it. Parse turns JSON
 * text into a graph, refusing the whole text at the first bad entry, and Encode writes the same
 * form back. The constructor takes a graph and indexes it by name, and the queries go through
 * Find, which uses that index. The set of bundles on cycles is worked out when first asked for and
 * then kept.
 */
#include "engine/bundle/AssetBundleManifest.h"

#include "engine/bundle/BundleCycles.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

bool fail(std::string* whyNot, const char* reason) {
    if (whyNot != nullptr) *whyNot = reason;
    return false;
}

bool readEntry(const Json& node, AssetBundleManifest::Graph& into, std::string* whyNot) {
    if (!node.is_object()) return fail(whyNot, "a bundle entry is not an object");
    const auto name = node.find("name");
    if (name == node.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        return fail(whyNot, "a bundle entry has no name");
    // The list is gathered apart and joins the graph after the last check, so a refused entry adds
    // nothing. A missing "dependencies" field counts as an empty list.
    std::vector<std::string> dependencies;
    const auto list = node.find("dependencies");
    if (list != node.end()) {
        if (!list->is_array()) return fail(whyNot, "dependencies are not an array");
        for (const Json& dependency : *list) {
            if (!dependency.is_string()) return fail(whyNot, "a dependency is not a string");
            dependencies.push_back(dependency.get<std::string>());
        }
    }
    into.emplace_back(name->get<std::string>(), std::move(dependencies));
    return true;
}

}  // namespace

AssetBundleManifest::AssetBundleManifest(std::string name, Graph bundles)
    : Asset(std::move(name)), bundles_(std::move(bundles)) {
    // The index stores positions in bundles_, so the two must change together. emplace keeps the
    // first of two equal names; lookups never reach the second, though GetAllAssetBundles still
    // lists it.
    for (std::size_t i = 0; i < bundles_.size(); ++i) index_.emplace(bundles_[i].first, i);
}

std::optional<AssetBundleManifest::Graph> AssetBundleManifest::Parse(std::string_view json, std::string* whyNot) {
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        fail(whyNot, "not a JSON object");
        return std::nullopt;
    }
    const auto bundles = root.find("bundles");
    if (bundles == root.end() || !bundles->is_array()) {
        fail(whyNot, "no \"bundles\" array");
        return std::nullopt;
    }
    Graph graph;
    for (const Json& node : *bundles) {
        if (!readEntry(node, graph, whyNot)) return std::nullopt;
    }
    return graph;
}

std::string AssetBundleManifest::Encode(const Graph& bundles) {
    Json list = Json::array();
    for (const auto& [name, dependencies] : bundles) list.push_back({{"name", name}, {"dependencies", dependencies}});
    return Json{{"bundles", std::move(list)}}.dump();
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (const auto& entry : bundles_) names.push_back(entry.first);
    return names;
}

const std::vector<std::string>* AssetBundleManifest::Find(std::string_view bundle) const {
    const auto found = index_.find(bundle);
    return found == index_.end() ? nullptr : &bundles_[found->second].second;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
    const auto* dependencies = Find(bundle);
    return dependencies ? *dependencies : std::vector<std::string>{};
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
    std::vector<std::string> all;
    // Starting with the bundle itself keeps it out of the result even when a cycle leads back to
    // it.
    std::set<std::string, std::less<>> seen{std::string(bundle)};
    // An explicit stack: a deep graph must not exhaust the call stack.
    std::vector<std::string> pending;
    const auto pushChildren = [&](std::string_view of) {
        const auto* children = Find(of);
        if (children == nullptr) return;
        // Pushed in reverse so that the first listed child is popped first.
        for (auto it = children->rbegin(); it != children->rend(); ++it) pending.push_back(*it);
    };
    pushChildren(bundle);
    while (!pending.empty()) {
        std::string next = std::move(pending.back());
        pending.pop_back();
        // Duplicates are dropped when popped, not when pushed. If a lists b and c, and b lists c,
        // then c is on the stack twice; it is taken below b, the second copy is skipped, and the
        // result is b, c.
        if (!seen.insert(next).second) continue;
        all.push_back(next);
        pushChildren(next);
    }
    return all;
}

bool AssetBundleManifest::DependsOnItself(std::string_view bundle) const {
    // The answer stays valid because the graph does not change until FreeData, which drops it
    // along with the graph.
    if (!onCycles_) onCycles_ = BundlesOnCycles(bundles_);
    return onCycles_->contains(bundle);
}

}  // namespace engine
