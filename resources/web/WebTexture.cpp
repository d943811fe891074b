/*
 * Keeps decoded textures in a static map by name, so repeated requests share one entry.
 */
#include "resources/web/WebTexture.h"

#include "resources/web/WebImageFile.h"

std::shared_ptr<WebTexture> WebTexture::LoadImage(const std::string& path, const std::string& textureName,
                                                  engine::TextureFormat format) {
    if (const auto found = _webTextures.find(textureName); found != _webTextures.end()) return found->second;
    auto texture = WebImageFile::Decode(path, textureName, format);
    // Returning before the emplace means a failed name is tried again on the next call, for
    // instance once its file has arrived.
    if (!texture) return nullptr;
    auto entry = std::make_shared<WebTexture>();
    entry->mTexture = std::move(texture);
    _webTextures.emplace(textureName, entry);
    return entry;
}

void WebTexture::Clear() { _webTextures.clear(); }
