#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/bundle/Asset.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/GameObjectTemplate.h"

namespace engine {

// A scene that a bundle carries; once the bundle is open, the scene manager loads it by name.
// The payload is {"name": "Battle", "roots": [<template node>, ...]}: the scene's own name (the
// asset's name when left out, kept in its case) and its root objects, each a template node as
// GameObjectTemplate.h describes. Unloading the asset destroys the templates.
class SceneAsset : public Asset {
public:
    SceneAsset(std::string name, std::string sceneName, std::vector<std::shared_ptr<GameObjectTemplate>> roots)
        : Asset(std::move(name)), sceneName_(std::move(sceneName)), roots_(std::move(roots)) {}
    const AssetType& type() const override { return AssetType::Scene; }

    const std::string& sceneName() const { return sceneName_; }
    const std::vector<std::shared_ptr<GameObjectTemplate>>& roots() const { return roots_; }

    // Null, with the reason in whyNot, for malformed JSON or a root that does not decode.
    static std::shared_ptr<SceneAsset> Decode(const std::string& name, std::span<const std::uint8_t> payload,
                                              const TemplateAssetLookup& assets, std::string* whyNot);

private:
    void FreeData() override;

    std::string sceneName_;
    std::vector<std::shared_ptr<GameObjectTemplate>> roots_;
};

}  // namespace engine
