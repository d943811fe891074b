/*
 * Describes engine and resource classes to a Lua interpreter, so a script can inspect the objects
 * it gets from the binders. Register works group by group; inside a group a base class comes ahead
 * of those derived from it, and no group takes a base from another group. ListComponentTypes
 * separately ties the component classes to names a script can look up; the asset kinds are absent
 * there because they are objects, not components. A property given only a getter offers scripts no
 * way to assign it.
 */
#include "resources/lua/KitTypesExport.h"

#include <string>
#include <vector>

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/animation/Animation.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/SpriteAtlas.h"
#include "engine/canvas/Text.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/TextureWidget.h"
#include "engine/widgets/WidgetAtlas.h"
#include "resources/MulSpriteAtlas.h"
#include "resources/binders/ReleaseOnDestroy.h"
#include "resources/binders/SelfLoadingWidgets.h"
#include "resources/loaders/AbstractLoader.h"

namespace e = engine;

namespace {

// Every asset kind keeps its name from Object; a few add what tells one asset from another.
void registerAssets(lua_State* L) {
    // The asset kinds build on Object, which this group does not register: by the bases-first rule
    // it has to be known to the interpreter beforehand.
    LuaClass<e::Texture2D>(L, "Texture2D")
        .Base<e::Object>()
        .Property("width", &e::Texture2D::width)
        .Property("height", &e::Texture2D::height);
    LuaClass<e::Sprite>(L, "Sprite").Base<e::Object>().Property("texture", &e::Sprite::texture);
    LuaClass<e::Shader>(L, "Shader").Base<e::Object>();
    // The shader comes from a getter, while renderQueue is bound as the member itself, so it needs
    // no accessor.
    LuaClass<e::Material>(L, "Material")
        .Base<e::Object>()
        .Property("shader", &e::Material::shader)
        .Field("renderQueue", &e::Material::renderQueue);
    LuaClass<e::Font>(L, "Font").Base<e::Object>();
    LuaClass<e::Cubemap>(L, "Cubemap").Base<e::Object>().Property("size", &e::Cubemap::size);
    LuaClass<e::RenderTexture>(L, "RenderTexture")
        .Base<e::Object>()
        .Property("width", &e::RenderTexture::width)
        .Property("height", &e::RenderTexture::height);
    LuaClass<e::AnimationClip>(L, "AnimationClip").Base<e::Object>().Property("length", &e::AnimationClip::length);
    LuaClass<e::PlayableAsset>(L, "PlayableAsset").Base<e::Object>().Property("duration", &e::PlayableAsset::duration);
    LuaClass<e::SpriteAtlas>(L, "SpriteAtlas")
        .Base<e::Object>()
        .Property("spriteCount", &e::SpriteAtlas::spriteCount)
        .Method("GetSprite", &e::SpriteAtlas::GetSprite);
    LuaClass<e::GameObjectTemplate>(L, "GameObjectTemplate").Base<e::Object>();
}

// Graphic goes first because the three drawables name it as their base; its material property is
// declared once, here, and not repeated on them.
void registerCanvas(lua_State* L) {
    LuaClass<e::Graphic>(L, "Graphic").Base<e::Behaviour>().Property("material", &e::Graphic::material);
    // Here atlas is a data member; wrapping it in a getter instead of binding it with Field lets
    // scripts read it without replacing it.
    LuaClass<e::Image>(L, "Image")
        .Base<e::Graphic>()
        .Property("sprite", [](e::Image& image) { return image.sprite(); })
        .Property("atlas", [](e::Image& image) { return image.atlas; });
    LuaClass<e::RawImage>(L, "RawImage").Base<e::Graphic>().Property("texture", &e::RawImage::texture);
    LuaClass<e::Text>(L, "Text")
        .Base<e::Graphic>()
        .Property("text", [](e::Text& text) { return text.text(); })
        .Property("font", [](e::Text& text) { return text.font(); });
}

// Copies the names in the atlas's own order, repeats included: sprites named a, b and a give a
// list of three, and an empty atlas gives an empty list. The result is a separate copy, so
// changing it leaves the atlas as it was.
std::vector<std::string> spriteNames(const e::WidgetAtlas& atlas) {
    std::vector<std::string> names;
    for (const e::WidgetSprite& sprite : atlas.sprites) names.push_back(sprite.name);
    return names;
}

// Widget has to precede the two widgets derived from it. Its size, depth and material are plain
// members shown through getters, so scripts see the current values but cannot set them here.
void registerWidgets(lua_State* L) {
    LuaClass<e::WidgetAtlas>(L, "WidgetAtlas")
        .Base<e::Component>()
        .Property("spriteNames", [](e::WidgetAtlas& atlas) { return spriteNames(atlas); })
        .Property("material", [](e::WidgetAtlas& atlas) { return atlas.material; });
    LuaClass<e::Widget>(L, "Widget")
        .Base<e::Behaviour>()
        .Property("width", [](e::Widget& widget) { return widget.width; })
        .Property("height", [](e::Widget& widget) { return widget.height; })
        .Property("depth", [](e::Widget& widget) { return widget.depth; })
        .Property("material", [](e::Widget& widget) { return widget.material; });
    // The atlas is held in a wrapper, so get() gives the script the pointer held at the time of
    // the read, not the wrapper itself.
    LuaClass<e::SpriteWidget>(L, "SpriteWidget")
        .Base<e::Widget>()
        .Property("atlas", [](e::SpriteWidget& widget) { return widget.atlas.get(); })
        .Property("spriteName", [](e::SpriteWidget& widget) { return widget.spriteName; });
    LuaClass<e::TextureWidget>(L, "TextureWidget")
        .Base<e::Widget>()
        .Property("mainTexture", &e::TextureWidget::mainTexture);
}

void registerScene(lua_State* L) {
    // Renderer builds on Component, not on Behaviour as Graphic and Widget do. Its material goes
    // through the renderer's own accessor, while sharedMaterial reads the member directly.
    LuaClass<e::Renderer>(L, "Renderer")
        .Base<e::Component>()
        .Property("material", &e::Renderer::material)
        .Property("sharedMaterial", [](e::Renderer& renderer) { return renderer.sharedMaterial; })
        .Field("enabled", &e::Renderer::enabled)
        .Field("sortingOrder", &e::Renderer::sortingOrder)
        .Property("isVisible", &e::Renderer::isVisible);
    LuaClass<e::SpriteRenderer>(L, "SpriteRenderer")
        .Base<e::Renderer>()
        .Property("sprite", [](e::SpriteRenderer& renderer) { return renderer.sprite; });
    LuaClass<e::MeshRenderer>(L, "MeshRenderer").Base<e::Renderer>();
    LuaClass<e::Animation>(L, "Animation")
        .Base<e::Behaviour>()
        .Property("clipCount", &e::Animation::clipCount)
        .Method("GetClip", &e::Animation::GetClip);
    LuaClass<e::PlayableDirector>(L, "PlayableDirector")
        .Base<e::Behaviour>()
        .Property("playableAsset", [](e::PlayableDirector& director) { return director.playableAsset; });
}

// Cache, UnCache and ClearAll are bound as statics, called on the class, while Register and Clear
// act on one holder.
void registerHolders(lua_State* L) {
    LuaClass<ReleaseOnDestroy>(L, "ReleaseOnDestroy")
        .Base<e::Behaviour>()
        .Static("Cache", &ReleaseOnDestroy::Cache)
        .Static("UnCache", &ReleaseOnDestroy::UnCache)
        .Static("ClearAll", &ReleaseOnDestroy::ClearAll)
        .Method("Register",
                [](ReleaseOnDestroy& holder, const ReleaseOnDestroy::LoaderPtr& loader) { holder.Register(loader); })
        .Method("Clear", [](ReleaseOnDestroy& holder) { holder.Clear(); });
    // CacheNoClear must follow ReleaseOnDestroy, its base; it adds only a getter for its loaders.
    LuaClass<CacheNoClear>(L, "CacheNoClear").Base<ReleaseOnDestroy>().Property("loaders", &CacheNoClear::Loaders);
    LuaClass<MulSpriteAtlas>(L, "MulSpriteAtlas")
        .Base<e::Behaviour>()
        .Method("GetSprite", &MulSpriteAtlas::GetSprite)
        .Method("GetMaterial", &MulSpriteAtlas::GetMaterial)
        .Method("GetClipMaterial", &MulSpriteAtlas::GetClipMaterial);
}

// The four classes share no base below Behaviour, so each repeats its own Url, ShowLoading and
// Execute, and a member added to one does not reach the others. SpriteName exists only on
// AsyncImage and AsyncUISprite, ResetImage only on AsyncImage and AsyncRawImage.
void registerSelfLoading(lua_State* L) {
    LuaClass<AsyncImage>(L, "AsyncImage")
        .Base<e::Behaviour>()
        .Property("Url", [](AsyncImage& c) { return c.Url; })
        .Property("SpriteName", [](AsyncImage& c) { return c.SpriteName; })
        .Property("image", [](AsyncImage& c) { return c.image.get(); })
        .Property("ShowLoading", [](AsyncImage& c) { return c.ShowLoading; })
        .Method("Execute", &AsyncImage::Execute)
        .Method("ResetImage", &AsyncImage::ResetImage);
    LuaClass<AsyncRawImage>(L, "AsyncRawImage")
        .Base<e::Behaviour>()
        .Property("Url", [](AsyncRawImage& c) { return c.Url; })
        .Property("image", [](AsyncRawImage& c) { return c.image.get(); })
        .Property("ShowLoading", [](AsyncRawImage& c) { return c.ShowLoading; })
        .Method("Execute", &AsyncRawImage::Execute)
        .Method("ResetImage", &AsyncRawImage::ResetImage);
    LuaClass<AsyncUISprite>(L, "AsyncUISprite")
        .Base<e::Behaviour>()
        .Property("Url", [](AsyncUISprite& c) { return c.Url; })
        .Property("SpriteName", [](AsyncUISprite& c) { return c.SpriteName; })
        .Property("UiSprite", [](AsyncUISprite& c) { return c.UiSprite.get(); })
        .Property("ShowLoading", [](AsyncUISprite& c) { return c.ShowLoading; })
        .Method("Execute", &AsyncUISprite::Execute);
    LuaClass<AsyncUITexture>(L, "AsyncUITexture")
        .Base<e::Behaviour>()
        .Property("Url", [](AsyncUITexture& c) { return c.Url; })
        .Property("UiTexture", [](AsyncUITexture& c) { return c.UiTexture.get(); })
        .Property("ShowLoading", [](AsyncUITexture& c) { return c.ShowLoading; })
        .Method("Execute", &AsyncUITexture::Execute);
}

}  // namespace

// Bases before the classes built on them.
void KitTypesExport::Register(lua_State* L) {
    // A new class is placed by its base: after it in the same group, or in a later group.
    registerAssets(L);
    registerCanvas(L);
    registerWidgets(L);
    registerScene(L);
    registerHolders(L);
    registerSelfLoading(L);
}

// The kits' base classes stand for no drawable of their own: scripts find them, never add them.
void KitTypesExport::ListComponentTypes() {
    ComponentTypes::AddFindOnly<e::Graphic>("Graphic");
    ComponentTypes::AddFindOnly<e::Widget>("Widget");
    ComponentTypes::AddFindOnly<e::Renderer>("Renderer");
    // Each name equals the one given to LuaClass above for the same type. Keep the two in step
    // when renaming, or a script would ask for a component by one name and see its class under
    // another.
    ComponentTypes::Add<e::Image>("Image");
    ComponentTypes::Add<e::RawImage>("RawImage");
    ComponentTypes::Add<e::Text>("Text");
    ComponentTypes::Add<e::WidgetAtlas>("WidgetAtlas");
    ComponentTypes::Add<e::SpriteWidget>("SpriteWidget");
    ComponentTypes::Add<e::TextureWidget>("TextureWidget");
    ComponentTypes::Add<e::SpriteRenderer>("SpriteRenderer");
    ComponentTypes::Add<e::MeshRenderer>("MeshRenderer");
    ComponentTypes::Add<e::Animation>("Animation");
    ComponentTypes::Add<e::PlayableDirector>("PlayableDirector");
    // The string is not checked against the type, so a copied line with only one half changed
    // would compile and tie the name to the wrong component.
    ComponentTypes::Add<ReleaseOnDestroy>("ReleaseOnDestroy");
    ComponentTypes::Add<CacheNoClear>("CacheNoClear");
    ComponentTypes::Add<MulSpriteAtlas>("MulSpriteAtlas");
    ComponentTypes::Add<AsyncImage>("AsyncImage");
    ComponentTypes::Add<AsyncRawImage>("AsyncRawImage");
    ComponentTypes::Add<AsyncUISprite>("AsyncUISprite");
    ComponentTypes::Add<AsyncUITexture>("AsyncUITexture");
}
