/*
 * Fills a MulSpriteAtlas from the JSON fields of a template. RegisterTemplateFields hands the
 * component registry a reader, which turns each page object into a SpriteAtlas2 and each reference
 * inside it into a shared asset. Malformed references and pages stop the reading with
 * std::invalid_argument.
 */
#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "resources/MulSpriteAtlas.h"

namespace {

template <class T>
std::shared_ptr<T> Resolve(const nlohmann::json& ref, const engine::TemplateAssetLookup& assets) {
    // Null is accepted as no asset. This also covers an absent material key, for which ReadPage
    // passes null.
    if (ref.is_null()) return nullptr;
    if (!ref.is_object() || !ref.contains("asset") || !ref["asset"].is_string() || !ref.contains("kind") ||
        !ref["kind"].is_string())
        throw std::invalid_argument("MulSpriteAtlas: an asset reference needs \"asset\" and \"kind\" strings");
    const engine::AssetType* kind = engine::AssetType::Find(ref["kind"].get<std::string>());
    if (!kind) throw std::invalid_argument("MulSpriteAtlas: unknown asset kind " + ref["kind"].get<std::string>());
    // An asset that exists but is not a T becomes null in the cast, so it is reported as missing
    // too.
    auto asset = std::dynamic_pointer_cast<T>(assets(ref["asset"].get<std::string>(), *kind));
    if (!asset) throw std::invalid_argument("MulSpriteAtlas: no asset " + ref["asset"].get<std::string>());
    return asset;
}

SpriteAtlas2 ReadPage(const nlohmann::json& page, const engine::TemplateAssetLookup& assets) {
    if (!page.is_object()) throw std::invalid_argument("MulSpriteAtlas: a page must be an object");
    SpriteAtlas2 read;
    read.material = Resolve<engine::Material>(page.value("material", nlohmann::json()), assets);
    read.clipMaterial = Resolve<engine::Material>(page.value("clipMaterial", nlohmann::json()), assets);
    const nlohmann::json sprites = page.value("mSprites", nlohmann::json::array());
    // An absent mSprites reads as an empty array, but an explicit null stays null and is rejected
    // here.
    if (!sprites.is_array()) throw std::invalid_argument("MulSpriteAtlas: mSprites must be an array");
    for (const auto& sprite : sprites) read.mSprites.push_back(Resolve<engine::Sprite>(sprite, assets));
    return read;
}

}  // namespace

void MulSpriteAtlas::RegisterTemplateFields() {
    engine::ComponentRegistry::Register<MulSpriteAtlas>(
        [](engine::Component& component, const nlohmann::json& fields, const engine::TemplateAssetLookup& assets) {
            auto& atlas = static_cast<MulSpriteAtlas&>(component);
            const nlohmann::json pages = fields.value("mAtlases", nlohmann::json::array());
            if (!pages.is_array()) throw std::invalid_argument("MulSpriteAtlas: mAtlases must be an array");
            // Pages are appended one by one, so those read before a bad page are already in the
            // component when the exception leaves.
            for (const auto& page : pages) atlas.mAtlases.push_back(ReadPage(page, assets));
        });
}
