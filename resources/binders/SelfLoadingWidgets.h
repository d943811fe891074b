#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

namespace engine {
class Image;
class RawImage;
class SpriteWidget;
class TextureWidget;
}  // namespace engine

// Components on UI widgets in object templates that load the widget's image by themselves when
// they start, through the asynchronous binders; the image is released with the widget's object.
// A target left unset is the component of that kind on the same object.
class AsyncImage : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(AsyncImage)
public:
    std::string Url;
    std::string SpriteName;
    engine::Ref<engine::Image> image;
    bool ShowLoading = false;

    void Start() override;
    void Execute() {}
    void ResetImage() {}
    engine::Component* CloneOnto(engine::GameObject& target) const override;
};

class AsyncRawImage : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(AsyncRawImage)
public:
    std::string Url;
    engine::Ref<engine::RawImage> image;
    bool ShowLoading = false;

    void Start() override;
    void Execute() {}
    void ResetImage() {}
    engine::Component* CloneOnto(engine::GameObject& target) const override;
};

class AsyncUISprite : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(AsyncUISprite)
public:
    std::string Url;
    std::string SpriteName;
    engine::Ref<engine::SpriteWidget> UiSprite;
    bool ShowLoading = false;

    void Start() override;
    void Execute() {}
    engine::Component* CloneOnto(engine::GameObject& target) const override;
};

class AsyncUITexture : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(AsyncUITexture)
public:
    std::string Url;
    engine::Ref<engine::TextureWidget> UiTexture;
    bool ShowLoading = false;

    void Start() override;
    void Execute() {}
    engine::Component* CloneOnto(engine::GameObject& target) const override;
};

// Lets templates carry the four components: fields "Url", "SpriteName" and "ShowLoading".
void RegisterSelfLoadingWidgets();
