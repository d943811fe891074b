/*
 * Finds sprites and their materials by name across the pages of an atlas. A lookup first maps the
 * name to a page, then asks that page for the sprite or material. Both levels fill their name maps
 * on demand, so a lookup can change state.
 */
#include "resources/MulSpriteAtlas.h"

#include "engine/scene/GameObject.h"

std::shared_ptr<engine::Material> SpriteAtlas2::GetMaterial() {
    // A call made while material is still null stores nothing, so a material set later is still
    // picked up.
    if (!_material && material) _material = material;
    return _material;
}

std::shared_ptr<engine::Material> SpriteAtlas2::GetClipMaterial() {
    if (!_clipMaterial && clipMaterial) _clipMaterial = clipMaterial;
    return _clipMaterial;
}

void SpriteAtlas2::IndexSprites() {
    mSpriteIndices.clear();
    // Null slots are skipped but still use up a position. The names a, b, a end as a at 2 and b at
    // 1, because the later assignment overwrites.
    for (std::size_t i = 0; i < mSprites.size(); ++i)
        if (mSprites[i]) mSpriteIndices[mSprites[i]->name()] = static_cast<int>(i);
}

std::shared_ptr<engine::Sprite> SpriteAtlas2::GetSprite(const std::string& name) {
    if (mSprites.empty()) return nullptr;
    // The counts reveal sprites added since the last indexing: 2 names against 3 sprites rebuilds
    // the map.
    if (mSpriteIndices.size() != mSprites.size()) IndexSprites();
    const auto found = mSpriteIndices.find(name);
    return found == mSpriteIndices.end() ? nullptr : mSprites[static_cast<std::size_t>(found->second)];
}

void SpriteAtlas2::Init(std::unordered_map<std::string, int>& map, int index) {
    if (mSprites.empty() || mSpriteIndices.size() == mSprites.size()) return;
    IndexSprites();
    for (const auto& sprite : mSprites)
        if (sprite) map[sprite->name()] = index;
}

// The result points into mAtlases, so it holds only until that vector is resized or replaced.
SpriteAtlas2* MulSpriteAtlas::GetSpriteAtlas(const std::string& name) {
    if (mAtlases.empty()) return nullptr;
    if (mAtlasIndices.empty())
        for (std::size_t i = 0; i < mAtlases.size(); ++i) mAtlases[i].Init(mAtlasIndices, static_cast<int>(i));
    const auto found = mAtlasIndices.find(name);
    return found == mAtlasIndices.end() ? nullptr : &mAtlases[static_cast<std::size_t>(found->second)];
}

std::shared_ptr<engine::Sprite> MulSpriteAtlas::GetSprite(const std::string& name) {
    SpriteAtlas2* page = GetSpriteAtlas(name);
    return page ? page->GetSprite(name) : nullptr;
}

std::shared_ptr<engine::Material> MulSpriteAtlas::GetMaterial(const std::string& name) {
    SpriteAtlas2* page = GetSpriteAtlas(name);
    return page ? page->GetMaterial() : nullptr;
}

std::shared_ptr<engine::Material> MulSpriteAtlas::GetClipMaterial(const std::string& name) {
    SpriteAtlas2* page = GetSpriteAtlas(name);
    return page ? page->GetClipMaterial() : nullptr;
}

engine::Component* MulSpriteAtlas::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<MulSpriteAtlas>();
    // This copies shared_ptrs, so the clone shares its sprites and materials with the source.
    copy->mAtlases = mAtlases;
    return copy;
}
