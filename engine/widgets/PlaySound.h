#pragma once
#include <memory>
#include <string>

#include "engine/bundle/Asset.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/widgets/WidgetEvents.h"

namespace engine {

// Plays a clip through the widget kit's play-sound call on a chosen trigger. With the click
// trigger it listens to the canvas button on its own object (once: when it wakes, or earlier
// through `Register()`); without such a button the widget kit's own click plays it.
class PlaySound : public ScriptBehaviour, public WidgetEventHandler {
    ENGINE_COMPONENT_TYPE(PlaySound)
public:
    enum class Trigger { OnClick, OnMouseOver, OnMouseOut, OnPress, OnRelease, Custom, OnEnable, OnDisable };

    std::shared_ptr<Asset> audioClip;
    Trigger trigger = Trigger::OnClick;
    float volume = 1;
    float pitch = 1;

    // The clip's name; empty without a clip.
    std::string clipName() const { return audioClip ? audioClip->name() : std::string(); }
    void Register();
    bool registered() const { return registered_; }
    void Play();

    void Awake() override { Register(); }
    void OnEnable() override { Fire(Trigger::OnEnable); }
    void OnDisable() override { Fire(Trigger::OnDisable); }
    void OnHover(bool isOver) override { Fire(isOver ? Trigger::OnMouseOver : Trigger::OnMouseOut); }
    void OnPress(bool isPressed) override { Fire(isPressed ? Trigger::OnPress : Trigger::OnRelease); }
    void OnClick() override {
        if (!onCanvasButton_) Fire(Trigger::OnClick);
    }
    Component* CloneOnto(GameObject& target) const override;

private:
    void Fire(Trigger happened) {
        if (happened == trigger) Play();
    }
    bool registered_ = false;
    bool onCanvasButton_ = false;
};

}  // namespace engine
