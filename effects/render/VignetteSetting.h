#pragma once
#include <memory>
#include <string>

#include "engine/canvas/Slider.h"
#include "engine/canvas/Toggle.h"
#include "engine/pipeline/Vignette.h"
#include "engine/pipeline/Volume.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

// A debug panel that edits the vignette override of the scene's "postprocess" volume: three
// override switches and the intensity, smoothness and colour sliders.
class VignetteSetting : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(VignetteSetting)
public:
    static constexpr const char* kVolumeObject = "postprocess";

    engine::Ref<engine::Volume> volume;
    engine::Vignette* m_Vignette = nullptr;
    engine::Ref<engine::Toggle> m_Intensity;
    engine::Ref<engine::Toggle> m_Smoothness;
    engine::Ref<engine::Toggle> m_Color;
    engine::Ref<engine::Slider> m_IntensityVal;
    engine::Ref<engine::Slider> m_SmoothnessVal;
    engine::Ref<engine::Slider> m_ColorR;
    engine::Ref<engine::Slider> m_ColorG;
    engine::Ref<engine::Slider> m_ColorB;

    void OnEnable() override;
    // Applies the control named by key to the override; other keys and a missing override do nothing.
    void UpdateValue(const std::string& key);

private:
    void ShowOverride();
    // The override, or null once its volume or profile is gone.
    engine::Vignette* Override() const;

    std::shared_ptr<engine::VolumeProfile> profile_;
};
