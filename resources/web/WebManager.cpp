/*
 * Puts downloaded images on sprite and texture widgets. The RGB and RGBA entry points only pick a
 * texture format and pass on to the two WithFormat methods, which check their arguments, ask
 * WebAtlas or WebTexture for the cached or newly decoded image, and change the widget's image once
 * they have it. Sprites and textures use separate caches, so one name can stand for a different
 * image in each.
 */
#include "resources/web/WebManager.h"

#include "engine/scene/GameObject.h"
#include "resources/web/WebAtlas.h"
#include "resources/web/WebTexture.h"

using engine::TextureFormat;

void WebManager::SetUISpriteRGB(const std::string& filePath, engine::SpriteWidget* uiSprite,
                                const std::string& spriteName) {
    SetUISpriteWithFormat(filePath, uiSprite, spriteName, TextureFormat::RGB24);
}

void WebManager::SetUISpriteRGBA(const std::string& filePath, engine::SpriteWidget* uiSprite,
                                 const std::string& spriteName) {
    SetUISpriteWithFormat(filePath, uiSprite, spriteName, TextureFormat::RGBA32);
}

void WebManager::SetUITextureRGB(const std::string& filePath, engine::TextureWidget* uiTexture,
                                 const std::string& textureName) {
    SetUITextureWithFormat(filePath, uiTexture, textureName, TextureFormat::RGB24);
}

void WebManager::SetUITextureRGBA(const std::string& filePath, engine::TextureWidget* uiTexture,
                                  const std::string& textureName) {
    SetUITextureWithFormat(filePath, uiTexture, textureName, TextureFormat::RGBA32);
}

void WebManager::SetUISpriteWithFormat(const std::string& filePath, engine::SpriteWidget* uiSprite,
                                       const std::string& spriteName, TextureFormat format) {
    if (filePath.empty() || !engine::IsAlive(uiSprite) || spriteName.empty()) return;
    engine::GameObject* owner = uiSprite->gameObject();
    // An atlas component already on the object is reused, so repeated calls for one sprite do not
    // pile up components.
    auto* atlas = owner->GetComponent<engine::WidgetAtlas>();
    if (atlas == nullptr) atlas = owner->AddComponent<engine::WidgetAtlas>();
    const auto entry = WebAtlas::LoadImage(filePath, spriteName, format);
    // Leaving here keeps the atlas contents and the widget's sprite name as they were.
    if (!entry) return;
    atlas->material = entry->mMaterial;
    atlas->textureWidth = entry->mTexture->width();
    atlas->textureHeight = entry->mTexture->height();
    // The old sprites go first, because the new material no longer shows the image they were cut
    // from. The list then holds exactly the sprite whose name the widget is given below.
    atlas->sprites.clear();
    atlas->sprites.push_back(entry->mSpriteData);
    uiSprite->atlas = atlas;
    uiSprite->spriteName = spriteName;
}

void WebManager::SetUITextureWithFormat(const std::string& filePath, engine::TextureWidget* uiTexture,
                                        const std::string& textureName, TextureFormat format) {
    if (filePath.empty() || !engine::IsAlive(uiTexture) || textureName.empty()) return;
    if (const auto entry = WebTexture::LoadImage(filePath, textureName, format)) uiTexture->setMainTexture(entry->mTexture);
}

void WebManager::Reset() {
    // Both caches have to go, or an image shown through the other kind of widget would still come
    // from memory.
    WebAtlas::Clear();
    WebTexture::Clear();
}
