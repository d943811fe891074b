#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/bundle/Asset.h"

// One decoded web image, cached by the name its caller gave until Clear.
class WebTexture {
public:
    std::shared_ptr<engine::Texture2D> mTexture;

    // The cached entry of that name (its path and format are not compared), else the file
    // decoded and cached; null, caching nothing, when the file is missing or does not decode.
    static std::shared_ptr<WebTexture> LoadImage(const std::string& path, const std::string& textureName,
                                                 engine::TextureFormat format);
    static void Clear();
    static std::size_t CachedCount() { return _webTextures.size(); }

private:
    inline static std::unordered_map<std::string, std::shared_ptr<WebTexture>> _webTextures;
};
