/*
 * Hooks the canvas button's click at most once and plays the clip while the component is active.
 */
#include "engine/widgets/PlaySound.h"

#include "engine/canvas/Button.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/widgets/WidgetSound.h"

namespace engine {

void PlaySound::Register() {
    if (registered_ || trigger != Trigger::OnClick) return;
    // Set before the button is looked up, so a missing button isn't searched for again.
    registered_ = true;
    Button* button = gameObject()->GetComponent<Button>();
    if (button == nullptr) return;
    onCanvasButton_ = true;
    Ref<PlaySound> self(this);
    button->onClick().AddListener([self] {
        if (PlaySound* sound = self.get()) sound->Play();
    });
}

void PlaySound::Play() {
    // The disable trigger is let through because the component may no longer count as enabled by
    // then.
    if (isActiveAndEnabled() || trigger == Trigger::OnDisable) WidgetSound::Play(audioClip, volume, pitch);
}

Component* PlaySound::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<PlaySound>();
    copy->audioClip = audioClip;
    copy->trigger = trigger;
    copy->volume = volume;
    copy->pitch = pitch;
    copy->setEnabled(enabled());
    return copy;
}

}  // namespace engine
