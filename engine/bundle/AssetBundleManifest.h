#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/Asset.h"

namespace engine {

// Every bundle of a platform with its direct dependencies, as the packer wrote them. It is the
// asset "assetbundlemanifest" of the bundle file named after the platform folder.
class AssetBundleManifest : public Asset {
public:
    using Graph = std::vector<std::pair<std::string, std::vector<std::string>>>;

    static constexpr const char* kAssetName = "assetbundlemanifest";

    AssetBundleManifest(std::string name, Graph bundles);
    // The JSON text {"bundles":[{"name":..,"dependencies":[..]},..]}; nothing for any other text.
    static std::optional<Graph> Parse(std::string_view json, std::string* whyNot = nullptr);
    static std::string Encode(const Graph& bundles);

    const AssetType& type() const override { return AssetType::AssetBundleManifest; }

    std::vector<std::string> GetAllAssetBundles() const;
    // In the order the packer listed them; empty for a bundle the manifest does not name.
    std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
    // Direct and indirect, each once, depth first in listed order; never the bundle itself, and
    // a cycle in the graph ends the walk instead of looping.
    std::vector<std::string> GetAllDependencies(std::string_view bundle) const;
    // True when the bundle is reached again through its own dependencies. The cycles are found
    // once, on the first question.
    bool DependsOnItself(std::string_view bundle) const;

private:
    void FreeData() override {
        bundles_.clear();
        index_.clear();
        onCycles_.reset();
    }
    const std::vector<std::string>* Find(std::string_view bundle) const;

    Graph bundles_;
    std::map<std::string, std::size_t, std::less<>> index_;
    mutable std::optional<std::set<std::string, std::less<>>> onCycles_;
};

}  // namespace engine
