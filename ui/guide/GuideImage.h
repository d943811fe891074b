#pragma once
#include <functional>

#include "engine/canvas/CanvasRaycastFilter.h"
#include "engine/canvas/Image.h"

// A canvas image whose touch test can be handed to another component (`GuideHit`): with
// `hitCheck` set, its answer decides; otherwise the image's own alpha test does.
class GuideImage : public engine::Image, public engine::CanvasRaycastFilter {
    ENGINE_COMPONENT_TYPE(GuideImage)
public:
    using HitCheck = std::function<bool(const engine::Vector2& screenPoint, engine::Camera* camera)>;
    HitCheck hitCheck;
    // The least sprite alpha that takes a touch in the image's own test; 0 takes every touch.
    float alphaHitTestMinimumThreshold = 0;

    bool IsRaycastLocationValid(const engine::Vector2& screenPoint, engine::Camera* eventCamera) override;
    engine::Component* CloneOnto(engine::GameObject& target) const override;

protected:
    void HandleDestroy() override { hitCheck = nullptr; }

private:
    bool AlphaTest(const engine::Vector2& local) const;
};
