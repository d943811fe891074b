#pragma once
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/templates/TreeRef.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// The loading screen's bar: the foreground fills to the value, a light at the head slides
// along its slot (hidden near both ends), a trail of light follows it and fixed marks along the
// bar light up as the head passes them. Elements the template leaves out are skipped.
class ProgressBar : public engine::Behaviour {
    ENGINE_COMPONENT_TYPE(ProgressBar)
public:
    static constexpr double kMinChange = 0.000001;

    engine::TreeRef<engine::Image> backgrnd;
    engine::TreeRef<engine::Image> foregrnd;
    engine::TreeRef<engine::RectTransform> thumbSlot;
    engine::TreeRef<engine::Image> thumb;
    engine::TreeRef<engine::Image> trailLight;
    float thumbOffsetX = 14;
    bool noHideThumb = false;
    std::vector<engine::TreeRef<engine::Image>> fixeds;

    template <class Visit>
    static void VisitFields(Visit&& visit) {
        visit("backgrnd", &ProgressBar::backgrnd);
        visit("foregrnd", &ProgressBar::foregrnd);
        visit("thumbSlot", &ProgressBar::thumbSlot);
        visit("thumb", &ProgressBar::thumb);
        visit("trailLight", &ProgressBar::trailLight);
        visit("thumbOffsetX", &ProgressBar::thumbOffsetX);
        visit("noHideThumb", &ProgressBar::noHideThumb);
        visit("fixeds", &ProgressBar::fixeds);
    }

    float value() const { return _value; }
    // A change of more than a millionth is stored, clamped to [0, 1], and shown.
    void setValue(float value);

    Component* CloneOnto(engine::GameObject& target) const override;

private:
    void Refresh();
    void PlaceThumb(float foregroundWidth);
    void FillTrail(float foregroundWidth);
    void FillMarks();

    float _value = 0;
};
