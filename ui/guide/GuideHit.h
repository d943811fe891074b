#pragma once
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

// Hands the touch test of the `GuideImage` on its object to a clip image: the opaque parts of
// the clip image's texture are the holes, so a touch there passes to what lies under the
// overlay; anything the test lacks makes the overlay take the touch.
class GuideHit : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(GuideHit)
public:
    float threshold = 0.01f;
    int offsetX = 0;
    int offsetY = 0;
    // The clip image's rectangle (a raw image of the canvas kit).
    engine::Ref<engine::RectTransform> ClipTrans;

    // True when the overlay takes the touch.
    bool Check(const engine::Vector2& screenPoint, engine::Camera* camera) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    engine::Component* CloneOnto(engine::GameObject& target) const override;
};
