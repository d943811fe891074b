#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/bundle/Asset.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

// An object template: a tree of template objects that lives outside the scene. Nothing in it is
// awakened, started or updated, the scene's lookups never see it and clearing the scene leaves
// it alone; Instantiate copies it into the scene. Unloading the asset destroys the tree.
//
// The payload is one JSON object per node, every member optional:
//   {"name": "hero", "active": true, "layer": 0, "tag": "Untagged",
//    "rect": false, "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//    "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y], "sizeDelta": [w, h],
//    "components": [{"type": "<registered type name>", "fields": {...}}],
//    "children": [<node>, ...]}
// The root's name defaults to the asset's name, a child's to "GameObject". "rect" gives the node
// a rect transform, and only such a node takes the four rect members; "rotation" is in Euler
// degrees; "position" is the local position, set after the rect members. Component fields are
// read by the type's registered reader, which resolves asset fields through the lookup.
class GameObjectTemplate : public Asset {
public:
    static constexpr int kMaxDepth = 64;

    GameObjectTemplate(std::string name, std::vector<std::shared_ptr<GameObject>> objects)
        : Asset(std::move(name)), objects_(std::move(objects)) {}
    ~GameObjectTemplate() override;
    const AssetType& type() const override { return AssetType::GameObject; }

    // The tree's root; null once the template is unloaded.
    GameObject* root() const;

    // Null, with the reason in whyNot, for malformed JSON, a node of the wrong shape, a
    // component type nobody registered, or a field its reader rejects.
    static std::shared_ptr<GameObjectTemplate> Decode(const std::string& name, std::span<const std::uint8_t> payload,
                                                      const TemplateAssetLookup& assets, std::string* whyNot);
    static std::shared_ptr<GameObjectTemplate> FromJson(const std::string& name, const nlohmann::json& root,
                                                        const TemplateAssetLookup& assets, std::string* whyNot);

private:
    void FreeData() override;

    std::vector<std::shared_ptr<GameObject>> objects_;  // the root first
};

}  // namespace engine
