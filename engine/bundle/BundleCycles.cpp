/*
 * Finds the bundles that depend on themselves, directly or through others. Index first turns names
 * into numbers, then Components walks the graph depth first and splits it into strongly connected
 * groups. A group's names are kept when it has two or more members or its single member lists
 * itself.
 */
#include "engine/bundle/BundleCycles.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

// The graph with names turned into indices; a dependency the graph does not list has no edges.
struct IndexedGraph {
    // A bundle's index is the same in both vectors, so they must grow together.
    std::vector<std::string> names;
    std::vector<std::vector<std::size_t>> edges;
};

IndexedGraph Index(const std::vector<std::pair<std::string, std::vector<std::string>>>& graph) {
    IndexedGraph indexed;
    std::map<std::string, std::size_t, std::less<>> ids;
    const auto idOf = [&](const std::string& name) {
        // The id offered is the next free index; emplace ignores it when the name is already
        // known.
        const auto [it, added] = ids.emplace(name, indexed.names.size());
        if (added) {
            indexed.names.push_back(name);
            indexed.edges.emplace_back();
        }
        return it->second;
    };
    for (const auto& [bundle, dependencies] : graph) {
        const std::size_t from = idOf(bundle);
        for (const std::string& dependency : dependencies) {
            const std::size_t to = idOf(dependency);
            indexed.edges[from].push_back(to);
        }
    }
    return indexed;
}

// Tarjan's strongly connected components, with an explicit stack so a deep chain cannot exhaust
// the call stack.
class Components {
public:
    explicit Components(const IndexedGraph& graph)
        : graph_(graph), order_(graph.names.size(), kUnvisited), low_(graph.names.size(), 0),
          onStack_(graph.names.size(), false) {}

    std::set<std::string, std::less<>> OnCycles() {
        for (std::size_t node = 0; node < graph_.names.size(); ++node)
            if (order_[node] == kUnvisited) Visit(node);
        return std::move(onCycles_);
    }

private:
    static constexpr std::size_t kUnvisited = static_cast<std::size_t>(-1);

    void Enter(std::size_t node) {
        // order_ is the visit number and low_ the smallest visit number known to be reachable
        // within the open group; they start equal.
        order_[node] = low_[node] = next_++;
        stack_.push_back(node);
        onStack_[node] = true;
        frames_.push_back({node, 0});
    }

    void Visit(std::size_t root) {
        Enter(root);
        while (!frames_.empty()) {
            // These refer into frames_, and Enter may reallocate it. The edge counter is therefore
            // advanced before Enter, and neither name is used after it in that turn.
            auto& [node, edge] = frames_.back();
            if (edge < graph_.edges[node].size()) {
                const std::size_t to = graph_.edges[node][edge++];
                if (order_[to] == kUnvisited) {
                    Enter(to);
                } else if (onStack_[to]) {
                    // With a->b and b->a, a has order 0 and b order 1; the edge back to a lowers b
                    // to 0, so b stays open until a closes both.
                    low_[node] = std::min(low_[node], order_[to]);
                }
                continue;
            }
            // Copied because pop_back ends the life of what node refers to.
            const std::size_t done = node;
            frames_.pop_back();
            if (!frames_.empty()) low_[frames_.back().first] = std::min(low_[frames_.back().first], low_[done]);
            // A node that reaches nothing earlier heads its group, which is everything above it on
            // stack_, itself included.
            if (low_[done] == order_[done]) Close(done);
        }
    }

    void Close(std::size_t head) {
        std::vector<std::size_t> members;
        std::size_t member;
        do {
            member = stack_.back();
            stack_.pop_back();
            onStack_[member] = false;
            members.push_back(member);
        } while (member != head);
        const auto& own = graph_.edges[head];
        // A group of one is on a cycle only if it has an edge to itself.
        const bool selfLoop = std::find(own.begin(), own.end(), head) != own.end();
        if (members.size() < 2 && !selfLoop) return;
        for (std::size_t m : members) onCycles_.insert(graph_.names[m]);
    }

    // Held by reference, so the graph must outlive this object.
    const IndexedGraph& graph_;
    std::vector<std::size_t> order_, low_;
    std::vector<bool> onStack_;
    std::vector<std::size_t> stack_;
    std::vector<std::pair<std::size_t, std::size_t>> frames_;
    std::size_t next_ = 0;
    std::set<std::string, std::less<>> onCycles_;
};

}  // namespace

std::set<std::string, std::less<>> BundlesOnCycles(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& graph) {
    const IndexedGraph indexed = Index(graph);
    return Components(indexed).OnCycles();
}

}  // namespace engine
