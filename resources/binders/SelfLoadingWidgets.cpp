/*
 * Lets UI components in templates load their own image when they start. RegisterSelfLoadingWidgets
 * teaches the component registry to read their fields from JSON, CloneOnto carries those fields to
 * a copied object, and Start passes them to the matching asynchronous setter of ResCache. An empty
 * Url means nothing is loaded.
 */
#include "resources/binders/SelfLoadingWidgets.h"

#include <stdexcept>

#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/TextureWidget.h"
#include "resources/binders/ResCache.h"

namespace {

// A target that was set explicitly wins; otherwise the component of that type on the own object is
// used. The result is null when neither exists.
template <class T>
T* TargetOf(const engine::Ref<T>& target, engine::GameObject* own) {
    if (T* set = target.get()) return set;
    return own ? own->GetComponent<T>() : nullptr;
}

// A clone's target is found again on its own object, not the original's.
template <class W>
W* CopyFields(const W& from, engine::GameObject& target) {
    W* copy = target.AddComponent<W>();
    copy->Url = from.Url;
    copy->ShowLoading = from.ShowLoading;
    // Compiled in only for types that have a SpriteName, so one template serves the atlas-based
    // and the texture-based components alike.
    if constexpr (requires { from.SpriteName; }) copy->SpriteName = from.SpriteName;
    return copy;
}

// A missing field keeps the current value, while one of the wrong type throws: {"Url": 5} gives
// "Url must be a string". A JSON null counts as present and throws too.
std::string StringField(const nlohmann::json& fields, const char* name, const std::string& current) {
    // Needed before the lookup below, because operator[] on a const JSON object must not be used
    // with a missing key.
    if (!fields.contains(name)) return current;
    if (!fields[name].is_string()) throw std::invalid_argument(std::string(name) + " must be a string");
    return fields[name].get<std::string>();
}

bool BoolField(const nlohmann::json& fields, const char* name, bool current) {
    if (!fields.contains(name)) return current;
    if (!fields[name].is_boolean()) throw std::invalid_argument(std::string(name) + " must be true or false");
    return fields[name].get<bool>();
}

template <class W>
void RegisterFields() {
    engine::ComponentRegistry::Register<W>([](engine::Component& component, const nlohmann::json& fields,
                                              const engine::TemplateAssetLookup&) {
        auto& widget = static_cast<W&>(component);
        // Fields are applied one after another, so if ShowLoading throws, the new Url has already
        // been stored.
        widget.Url = StringField(fields, "Url", widget.Url);
        widget.ShowLoading = BoolField(fields, "ShowLoading", widget.ShowLoading);
        if constexpr (requires { widget.SpriteName; }) widget.SpriteName = StringField(fields, "SpriteName", widget.SpriteName);
    });
}

}  // namespace

void AsyncImage::Start() {
    if (Url.empty()) return;
    // The numbers leave the placeholder at no offset and normal scale.
    ResCache::SetImageByAtlasAsync(TargetOf(image, gameObject()), Url, SpriteName, nullptr, ShowLoading, 0, 0, 1);
}

void AsyncRawImage::Start() {
    if (Url.empty()) return;
    ResCache::SetRawImageAsync(TargetOf(image, gameObject()), Url, nullptr, ShowLoading, 0, 0, 1);
}

void AsyncUISprite::Start() {
    if (Url.empty()) return;
    // The first of the three zeros is the depth, which places the loading sprite one above the
    // widget; the other two are the offsets.
    ResCache::SetUISpriteAsync(TargetOf(UiSprite, gameObject()), Url, SpriteName, nullptr, ShowLoading, 0, 0, 0, 1);
}

void AsyncUITexture::Start() {
    if (Url.empty()) return;
    ResCache::SetUITextureAsync(TargetOf(UiTexture, gameObject()), Url, nullptr, ShowLoading, 0, 0, 0, 1);
}

// The clone gets the settings but not the image reference, so its Start looks for the image on the
// target object.
engine::Component* AsyncImage::CloneOnto(engine::GameObject& target) const { return CopyFields(*this, target); }
engine::Component* AsyncRawImage::CloneOnto(engine::GameObject& target) const { return CopyFields(*this, target); }
engine::Component* AsyncUISprite::CloneOnto(engine::GameObject& target) const { return CopyFields(*this, target); }
engine::Component* AsyncUITexture::CloneOnto(engine::GameObject& target) const { return CopyFields(*this, target); }

void RegisterSelfLoadingWidgets() {
    RegisterFields<AsyncImage>();
    RegisterFields<AsyncRawImage>();
    RegisterFields<AsyncUISprite>();
    RegisterFields<AsyncUITexture>();
}
