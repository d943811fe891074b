/*
 * Connects a panel of toggles and sliders to the vignette of the volume on the "postprocess"
 * object. Enabling looks up that vignette and copies its state into the controls; from then on
 * data flows the other way, as UpdateValue reads the control its key names and writes to the
 * vignette. Controls that are not set are skipped when showing and leave the vignette's current
 * setting when reading.
 */
#include "effects/render/VignetteSetting.h"

#include "engine/scene/GameObject.h"

namespace {

void show(const engine::Ref<engine::Toggle>& toggle, bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
}

void show(const engine::Ref<engine::Slider>& slider, float value) {
    if (slider) slider->SetValueWithoutNotify(value);
}

bool isOn(const engine::Ref<engine::Toggle>& toggle, bool fallback) { return toggle ? toggle->isOn() : fallback; }

float valueOf(const engine::Ref<engine::Slider>& slider, float fallback) { return slider ? slider->value() : fallback; }

}  // namespace

// The members are assigned only after the whole lookup has succeeded, so a failed one leaves them
// as they were. ShowOverride comes last because it dereferences m_Vignette unchecked.
void VignetteSetting::OnEnable() {
    engine::GameObject* object = engine::GameObject::Find(kVolumeObject);
    engine::Volume* found = object != nullptr ? object->GetComponent<engine::Volume>() : nullptr;
    if (found == nullptr || !found->profile) return;
    engine::Vignette* vignette = found->profile->TryGet<engine::Vignette>();
    if (vignette == nullptr) return;
    volume = found;
    profile_ = found->profile;
    m_Vignette = vignette;
    ShowOverride();
}

// m_Vignette is a plain pointer, so profile_, set together with it, decides whether it may be
// used.
engine::Vignette* VignetteSetting::Override() const { return profile_ ? m_Vignette : nullptr; }

void VignetteSetting::ShowOverride() {
    const engine::Vignette& v = *m_Vignette;
    show(m_Intensity, v.intensity.overrideState);
    show(m_Smoothness, v.smoothness.overrideState);
    show(m_Color, v.color.overrideState);
    show(m_IntensityVal, v.intensity.value());
    show(m_SmoothnessVal, v.smoothness.value());
    show(m_ColorR, v.color.value().r);
    show(m_ColorG, v.color.value().g);
    show(m_ColorB, v.color.value().b);
}

void VignetteSetting::UpdateValue(const std::string& key) {
    engine::Vignette* v = Override();
    if (v == nullptr) return;
    if (key == "Intensity") {
        v->intensity.overrideState = isOn(m_Intensity, v->intensity.overrideState);
    } else if (key == "IntensityVal") {
        v->intensity.setValue(valueOf(m_IntensityVal, v->intensity.value()));
    } else if (key == "Smoothness") {
        v->smoothness.overrideState = isOn(m_Smoothness, v->smoothness.overrideState);
    } else if (key == "SmoothnessVal") {
        v->smoothness.setValue(valueOf(m_SmoothnessVal, v->smoothness.value()));
    } else if (key == "Color") {
        v->color.overrideState = isOn(m_Color, v->color.overrideState);
    } else if (key == "Color_r" || key == "Color_g" || key == "Color_b") {
        // Any of the three colour keys rewrites the whole colour, with alpha fixed at 1. With a
        // current colour of (0.2, 0.4, 0.6) and only a red slider, standing at 0.9, the result is
        // (0.9, 0.4, 0.6, 1).
        const engine::Color current = v->color.value();
        v->color.setValue({valueOf(m_ColorR, current.r), valueOf(m_ColorG, current.g), valueOf(m_ColorB, current.b), 1});
    }
}
