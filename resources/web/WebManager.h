#pragma once
#include <string>

#include "engine/bundle/Asset.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/TextureWidget.h"

// Shows image files that the scripts downloaded into the data directory on widget-kit sprites
// (each sprite its own one-sprite atlas) and textures. Paths are plain relative names inside the
// data directory. A missing or undecodable file leaves the widget as it was and caches nothing.
class WebManager {
public:
    static void SetUISpriteRGB(const std::string& filePath, engine::SpriteWidget* uiSprite, const std::string& spriteName);
    static void SetUISpriteRGBA(const std::string& filePath, engine::SpriteWidget* uiSprite, const std::string& spriteName);
    static void SetUITextureRGB(const std::string& filePath, engine::TextureWidget* uiTexture,
                                const std::string& textureName);
    static void SetUITextureRGBA(const std::string& filePath, engine::TextureWidget* uiTexture,
                                 const std::string& textureName);
    // The sprite widget's object gets an atlas component when it has none, even when the file
    // then fails to decode.
    static void SetUISpriteWithFormat(const std::string& filePath, engine::SpriteWidget* uiSprite,
                                      const std::string& spriteName, engine::TextureFormat format);
    static void SetUITextureWithFormat(const std::string& filePath, engine::TextureWidget* uiTexture,
                                       const std::string& textureName, engine::TextureFormat format);
    // Forgets every decoded image, so the next call reads its file again.
    static void Reset();
};
