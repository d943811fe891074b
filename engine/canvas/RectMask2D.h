#pragma once
#include <vector>

#include "engine/canvas/CanvasRaycastFilter.h"
#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class MaskableGraphic;

// Clips the graphics registered with it to its own rectangle: a graphic wholly outside is
// culled, and raycasts outside the rectangle miss everything beneath it.
class RectMask2D : public Behaviour, public CanvasRaycastFilter {
    ENGINE_COMPONENT_TYPE(RectMask2D)
public:
    RectMask2D();
    ~RectMask2D() override;

    const std::vector<MaskableGraphic*>& clippables() const { return clippables_; }
    void AddClippable(MaskableGraphic* graphic);
    void RemoveClippable(MaskableGraphic* graphic);

    // The mask's rectangle in world space (the canvas kit's screen-aligned UI).
    Rect worldRect() const;
    void PerformClipping();
    static void PerformClippingAll();

    bool IsRaycastLocationValid(const Vector2& screenPoint, Camera* eventCamera) override;
    Component* CloneOnto(GameObject& target) const override;

private:
    std::vector<MaskableGraphic*> clippables_;
};

}  // namespace engine
