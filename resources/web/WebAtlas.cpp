/*
 * Builds a one-sprite atlas from a decoded image and shares it through a static map, so a failed
 * decode leaves no entry behind.
 */
#include "resources/web/WebAtlas.h"

#include "resources/ShaderCache.h"
#include "resources/web/WebImageFile.h"

std::shared_ptr<WebAtlas> WebAtlas::LoadImage(const std::string& path, const std::string& spriteName,
                                              engine::TextureFormat format) {
    // A hit returns before the file is touched, so a new path or format under a known name still
    // gets the first image.
    if (const auto found = _webAtlases.find(spriteName); found != _webAtlases.end()) return found->second;
    auto texture = WebImageFile::Decode(path, spriteName, format);
    if (!texture) return nullptr;
    auto entry = std::make_shared<WebAtlas>();
    entry->mSpriteData.name = spriteName;
    entry->mSpriteData.width = texture->width();
    entry->mSpriteData.height = texture->height();
    entry->mMaterial = std::make_shared<engine::Material>(spriteName, ShaderCache::LoadShader(kShaderName));
    // The pointer has to be taken before the move below empties texture.
    entry->mMaterial->textures["_MainTex"] = texture.get();
    entry->mTexture = std::move(texture);
    _webAtlases.emplace(spriteName, entry);
    return entry;
}

void WebAtlas::Clear() { _webAtlases.clear(); }
