#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/bundle/Asset.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/scene/ScriptBehaviour.h"

// One page of a multi-page sprite atlas: its sprites and the two materials to draw them with.
class SpriteAtlas2 {
public:
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::Material> clipMaterial;
    std::vector<std::shared_ptr<engine::Sprite>> mSprites;

    // The first material seen is kept from then on.
    std::shared_ptr<engine::Material> GetMaterial();
    std::shared_ptr<engine::Material> GetClipMaterial();
    // Null for an unknown name; a later sprite of the same name wins.
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& name);
    // Indexes the page's sprites, and maps each sprite name to index in the given map.
    void Init(std::unordered_map<std::string, int>& map, int index);

private:
    void IndexSprites();

    std::shared_ptr<engine::Material> _material;
    std::shared_ptr<engine::Material> _clipMaterial;
    std::unordered_map<std::string, int> mSpriteIndices;
};

// The atlas component of an atlas template: finds the page of a sprite by name. A name on
// several pages belongs to the last of them.
class MulSpriteAtlas : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(MulSpriteAtlas)
public:
    std::vector<SpriteAtlas2> mAtlases;

    SpriteAtlas2* GetSpriteAtlas(const std::string& name);
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& name);
    std::shared_ptr<engine::Material> GetMaterial(const std::string& name);
    std::shared_ptr<engine::Material> GetClipMaterial(const std::string& name);

    engine::Component* CloneOnto(engine::GameObject& target) const override;
    // Lets templates carry the component: {"mAtlases": [{"material": ref, "clipMaterial": ref,
    // "mSprites": [ref, ...]}]}, each ref {"asset": name, "kind": kind}.
    static void RegisterTemplateFields();

private:
    std::unordered_map<std::string, int> mAtlasIndices;
};
