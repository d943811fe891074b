/*
 * Forwards head pictures to the web manager's RGBA loaders, one for sprites and one for textures;
 * the path comes first there, the widget second.
 */
#include "core/VQRUtils.h"
#include "resources/web/WebManager.h"

void VQRUtils::SetHeadIcon(engine::SpriteWidget* sprite, const std::string& filePath, const std::string& spriteName) {
    WebManager::SetUISpriteRGBA(filePath, sprite, spriteName);
}

void VQRUtils::SetHeadTexture(engine::TextureWidget* texture, const std::string& filePath,
                              const std::string& textureName) {
    WebManager::SetUITextureRGBA(filePath, texture, textureName);
}
