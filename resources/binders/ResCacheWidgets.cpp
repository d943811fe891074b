/*
 * Loads sprites, textures, atlases and fonts and puts them on UI widgets, canvas images and
 * renderers. Each setter pairs a path and asset kind with a binder, and Sync or Async from
 * ResCacheBinding runs that binder once the asset is there. A binder first ties the loader's
 * reference to the target component, then assigns the asset, then removes the loading placeholder
 * if one was requested. Most asynchronous setters can show that placeholder, and must add it
 * before they start the load.
 */
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/SpriteAtlas.h"
#include "engine/canvas/Text.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/TextureWidget.h"
#include "resources/MulSpriteAtlas.h"
#include "resources/binders/ResCache.h"
#include "resources/binders/ResCacheBinding.h"

using namespace ResCacheBinding;
using engine::AssetType;

namespace {

// The binder owns a copy of the sprite name but only a raw pointer to the widget, which is why the
// setters pass AliveWhile(uiSprite) along with it.
Bind BindUISprite(engine::SpriteWidget* uiSprite, std::string spriteName, bool removeLoading) {
    return [uiSprite, spriteName, removeLoading](const ResCache::Object& asset, const Loader& loader) -> ResCache::Object {
        // The reference is tied to the component before the atlas is assigned, so the widget does
        // not show an asset that nobody holds.
        Hold(static_cast<engine::Component*>(uiSprite), loader);
        // The atlas is a component on the loaded template, so the asset itself must be a
        // GameObject template. The name is set after it and refers to this atlas.
        uiSprite->atlas = TemplateComponent<engine::WidgetAtlas>(asset);
        uiSprite->spriteName = spriteName;
        if (removeLoading) ResCache::RemoveLoadingSprite(uiSprite);
        return asset;
    };
}

Bind BindUITexture(engine::TextureWidget* uiTexture, bool removeLoading) {
    return [uiTexture, removeLoading](const ResCache::Object& asset, const Loader& loader) -> ResCache::Object {
        Hold(static_cast<engine::Component*>(uiTexture), loader);
        uiTexture->setMainTexture(As<engine::Asset>(asset));
        if (removeLoading) ResCache::RemoveLoadingSprite(uiTexture);
        // The result is read back from the widget, so the caller gets what was really applied
        // rather than the raw asset.
        return uiTexture->mainTexture();
    };
}

// Canvas placeholders go on the image's rect transform; a plain transform gets none.
engine::RectTransform* RectOf(engine::Component* component) {
    // Reads through component without a null check, so callers outside the binders must test the
    // pointer first.
    return dynamic_cast<engine::RectTransform*>(component->transform());
}

Bind BindRawImage(engine::RawImage* rawImage, bool removeLoading) {
    return [rawImage, removeLoading](const ResCache::Object& asset, const Loader& loader) -> ResCache::Object {
        Hold(static_cast<engine::Component*>(rawImage), loader);
        rawImage->setTexture(As<engine::Asset>(asset));
        if (removeLoading) ResCache::RemoveLoadingImage(RectOf(rawImage));
        return rawImage->texture();
    };
}

// Picks one named sprite out of a SpriteAtlas. The synchronous setter passes setAtlas false and
// leaves image->atlas as it was; the asynchronous one passes true and replaces it. The binder
// returns the atlas, not the sprite.
Bind BindImageByAtlas(engine::Image* image, std::string name, bool setAtlas, bool removeLoading) {
    return [image, name, setAtlas, removeLoading](const ResCache::Object& asset, const Loader& loader) -> ResCache::Object {
        Hold(static_cast<engine::Component*>(image), loader);
        const auto atlas = As<engine::SpriteAtlas>(asset);
        if (setAtlas) image->atlas = atlas;
        // An asset that is not a SpriteAtlas clears the sprite instead of leaving the previous
        // image on show.
        image->setSprite(atlas ? atlas->GetSprite(name) : nullptr);
        if (removeLoading) ResCache::RemoveLoadingImage(RectOf(image));
        return atlas;
    };
}

// Sets sprite and material together from a MulSpriteAtlas on the template, both looked up under
// the same name. The clip flag selects GetClipMaterial instead of GetMaterial and has no effect on
// the sprite.
Bind BindSprite(engine::SpriteRenderer* renderer, std::string name, bool clip) {
    return [renderer, name, clip](const ResCache::Object& asset, const Loader& loader) -> ResCache::Object {
        Hold(static_cast<engine::Component*>(renderer), loader);
        MulSpriteAtlas* atlas = TemplateComponent<MulSpriteAtlas>(asset);
        renderer->sprite = atlas ? atlas->GetSprite(name) : nullptr;
        // Without an atlas the material is cleared along with the sprite, so nothing of the
        // previous picture remains.
        renderer->sharedMaterial = !atlas ? nullptr : clip ? atlas->GetClipMaterial(name) : atlas->GetMaterial(name);
        return renderer->sprite;
    };
}

Bind BindFont(engine::Text* text) {
    return [text](const ResCache::Object& asset, const Loader& loader) -> ResCache::Object {
        Hold(static_cast<engine::Component*>(text), loader);
        text->setFont(As<engine::Font>(asset));
        return text->font();
    };
}

}  // namespace

void ResCache::SetUISprite(engine::SpriteWidget* uiSprite, const std::string& path, const std::string& spriteName) {
    Sync(path, AssetType::GameObject, AliveWhile(uiSprite), BindUISprite(uiSprite, spriteName, false));
}

void ResCache::SetUISpriteAsync(engine::SpriteWidget* uiSprite, const std::string& path, const std::string& spriteName,
                                LoadDelegate cb, bool showLoading, int depth, int offsetX, int offsetY, float scale) {
    // Added before the load starts: if the asset is available at once, the binder may run
    // immediately and must already find the placeholder to remove it.
    if (showLoading) AddLoadingSprite(uiSprite, depth, offsetX, offsetY, scale);
    // The same showLoading flag tells the binder whether to clean up, so a load that asked for no
    // placeholder does not remove one that another call put there.
    Async(path, AssetType::GameObject, AliveWhile(uiSprite), BindUISprite(uiSprite, spriteName, showLoading), cb);
}

void ResCache::SetUITexture(engine::TextureWidget* uiTexture, const std::string& path) {
    Sync(path, AssetType::Texture, AliveWhile(uiTexture), BindUITexture(uiTexture, false));
}

void ResCache::SetUITextureAsync(engine::TextureWidget* uiTexture, const std::string& path, LoadDelegate cb,
                                 bool showLoading, int depth, int offsetX, int offsetY, float scale) {
    if (showLoading) AddLoadingSprite(uiTexture, depth, offsetX, offsetY, scale);
    Async(path, AssetType::Texture, AliveWhile(uiTexture), BindUITexture(uiTexture, showLoading), cb);
}

void ResCache::SetRawImage(engine::RawImage* rawImage, const std::string& path) {
    Sync(path, AssetType::Texture, AliveWhile(rawImage), BindRawImage(rawImage, false));
}

void ResCache::SetRawImageAsync(engine::RawImage* rawImage, const std::string& path, LoadDelegate cb,
                                bool showLoading, int offsetX, int offsetY, float scale) {
    // The null test has to come before RectOf, which dereferences the component. A raw image on a
    // plain transform gives a null rect and no placeholder.
    if (showLoading && rawImage) AddLoadingImage(RectOf(rawImage), offsetX, offsetY, scale);
    Async(path, AssetType::Texture, AliveWhile(rawImage), BindRawImage(rawImage, showLoading), cb);
}

// The unnamed third argument is ignored. The path alone selects the image, which is loaded
// directly as a Sprite rather than picked from an atlas.
void ResCache::SetImage(engine::Image* image, const std::string& path, const std::string&) {
    Sync(path, AssetType::Sprite, AliveWhile(image), [image](const Object& asset, const Loader& loader) -> Object {
        Hold(static_cast<engine::Component*>(image), loader);
        image->setSprite(As<engine::Sprite>(asset));
        return image->sprite();
    });
}

void ResCache::SetImageByAtlas(engine::Image* image, const std::string& path, const std::string& name) {
    Sync(path, AssetType::SpriteAtlas, AliveWhile(image), BindImageByAtlas(image, name, false, false));
}

void ResCache::SetImageByAtlasAsync(engine::Image* image, const std::string& path, const std::string& name,
                                    LoadDelegate cb, bool showLoading, int offsetX, int offsetY, float scale) {
    if (showLoading && image) AddLoadingImage(RectOf(image), offsetX, offsetY, scale);
    // Passes true for setAtlas, so the image also keeps the atlas its sprite came from, unlike the
    // synchronous call above.
    Async(path, AssetType::SpriteAtlas, AliveWhile(image), BindImageByAtlas(image, name, true, showLoading), cb);
}

void ResCache::SetTextFont(engine::Text* text, const std::string& path) {
    if (text) Sync(path, AssetType::Font, AliveWhile(text), BindFont(text));
}

// With a null text nothing is loaded and cb is not called.
void ResCache::SetTextFontAsync(engine::Text* text, const std::string& path, LoadDelegate cb) {
    if (text) Async(path, AssetType::Font, AliveWhile(text), BindFont(text), cb);
}

// Loads a GameObject template that carries a MulSpriteAtlas, not a SpriteAtlas asset. The result
// is the sprite now on the renderer, or null when the template has no such atlas.
std::shared_ptr<engine::Sprite> ResCache::SetSprite(engine::SpriteRenderer* renderer, const std::string& path,
                                                    const std::string& name) {
    return As<engine::Sprite>(Sync(path, AssetType::GameObject, AliveWhile(renderer), BindSprite(renderer, name, false)));
}

void ResCache::SetSpriteAsync(engine::SpriteRenderer* renderer, const std::string& path, const std::string& name,
                              LoadDelegate cb) {
    Async(path, AssetType::GameObject, AliveWhile(renderer), BindSprite(renderer, name, false), cb);
}

// Same load and lookup as SetSprite, but the renderer gets the atlas's clip material for that
// name.
std::shared_ptr<engine::Sprite> ResCache::SetClipSprite(engine::SpriteRenderer* renderer, const std::string& path,
                                                        const std::string& name) {
    return As<engine::Sprite>(Sync(path, AssetType::GameObject, AliveWhile(renderer), BindSprite(renderer, name, true)));
}

void ResCache::SetClipSpriteAsync(engine::SpriteRenderer* renderer, const std::string& path, const std::string& name,
                                  LoadDelegate cb) {
    Async(path, AssetType::GameObject, AliveWhile(renderer), BindSprite(renderer, name, true), cb);
}
