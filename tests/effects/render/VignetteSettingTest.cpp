/*
 * Drives a VignetteSetting panel over a live post-processing volume and checks both directions:
 * enabling the panel copies the vignette's state into the toggles and sliders, and UpdateValue
 * copies controls back, chosen by a string key. The fixture builds the volume and an inactive
 * panel, and each test activates the panel itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "effects/render/VignetteSetting.h"
#include "engine/scene/GameObject.h"
#include "tests/support/WorldTest.h"

namespace {

class VignettePanel : public testsupport::WorldTest {
protected:
    VignettePanel() {
        auto* volume = engine::GameObject::Create("postprocess")->AddComponent<engine::Volume>();
        volume->profile = std::make_shared<engine::VolumeProfile>();
        vignette = volume->profile->Add<engine::Vignette>();
        // Sets the value and marks it as overridden, which is why the intensity toggle shows on
        // while smoothness shows off.
        vignette->intensity.Override(0.4f);
        vignette->color.setValue({0.1f, 0.2f, 0.3f, 1});
        engine::GameObject* panel = engine::GameObject::CreateUI("panel");
        // Inactive before the component is added, so its enable step waits until the controls
        // below are assigned and a test activates the panel.
        panel->SetActive(false);
        setting = panel->AddComponent<VignetteSetting>();
        setting->m_Intensity = Control<engine::Toggle>("intensity");
        setting->m_Smoothness = Control<engine::Toggle>("smoothness");
        setting->m_Color = Control<engine::Toggle>("color");
        setting->m_IntensityVal = Control<engine::Slider>("intensityVal");
        setting->m_SmoothnessVal = Control<engine::Slider>("smoothnessVal");
        setting->m_ColorR = Control<engine::Slider>("r");
        setting->m_ColorG = Control<engine::Slider>("g");
        setting->m_ColorB = Control<engine::Slider>("b");
    }
    template <class T>
    T* Control(const char* name) {
        return engine::GameObject::CreateUI(name)->AddComponent<T>();
    }

    engine::Vignette* vignette = nullptr;
    VignetteSetting* setting = nullptr;
};

TEST_F(VignettePanel, EnablingShowsTheOverridesStateInItsControls) {
    setting->gameObject()->SetActive(true);
    EXPECT_TRUE(setting->m_Intensity->isOn());
    EXPECT_FALSE(setting->m_Smoothness->isOn());
    EXPECT_FLOAT_EQ(setting->m_IntensityVal->value(), 0.4f);
    // The fixture never sets smoothness, so 0.2 is the vignette's own starting value.
    EXPECT_FLOAT_EQ(setting->m_SmoothnessVal->value(), 0.2f);
    EXPECT_FLOAT_EQ(setting->m_ColorG->value(), 0.2f);
    EXPECT_EQ(setting->m_Vignette, vignette);
}

TEST_F(VignettePanel, EachKeyAppliesItsControlAndAColourKeyWritesAllThreeChannels) {
    setting->gameObject()->SetActive(true);
    // The silent setters keep change callbacks out of it, so what reaches the vignette comes from
    // UpdateValue.
    setting->m_Smoothness->SetIsOnWithoutNotify(true);
    setting->UpdateValue("Smoothness");
    EXPECT_TRUE(vignette->smoothness.overrideState);
    setting->m_IntensityVal->SetValueWithoutNotify(0.9f);
    setting->UpdateValue("IntensityVal");
    EXPECT_FLOAT_EQ(vignette->intensity.value(), 0.9f);
    setting->m_ColorR->SetValueWithoutNotify(1);
    setting->m_ColorG->SetValueWithoutNotify(0.5f);
    setting->m_ColorB->SetValueWithoutNotify(0.25f);
    setting->UpdateValue("Color_g");
    EXPECT_EQ(vignette->color.value(), (engine::Color{1, 0.5f, 0.25f, 1}));
    setting->m_Intensity->SetIsOnWithoutNotify(false);
    setting->UpdateValue("intensity");
    EXPECT_TRUE(vignette->intensity.overrideState) << "keys are matched exactly";
    setting->UpdateValue("Intensity");
    EXPECT_FALSE(vignette->intensity.overrideState);
}

TEST_F(VignettePanel, WithoutTheVolumeNothingHappens) {
    engine::Object::Destroy(engine::GameObject::Find("postprocess"));
    setting->gameObject()->SetActive(true);
    EXPECT_EQ(setting->m_Vignette, nullptr);
    EXPECT_FLOAT_EQ(setting->m_IntensityVal->value(), 0);
    // With no vignette found, a known key must simply return; the test passes if this does not
    // crash.
    setting->UpdateValue("Intensity");
}

}  // namespace
