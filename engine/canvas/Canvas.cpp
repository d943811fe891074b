/*
 * Places root canvases over the screen, answers questions about canvas nesting and starts the
 * rebuild of dirty graphics. Each late update of a root canvas sets its rectangle first and
 * rebuilds second, so graphics are rebuilt against the current screen size. The parent chain is
 * walked anew on each query, so moving or disabling a canvas takes effect at once.
 */
#include "engine/canvas/Canvas.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/canvas/CanvasUpdateRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/services/Screen.h"

namespace engine {

Canvas* Canvas::parentCanvas() const {
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        Canvas* found = t->gameObject()->GetComponent<Canvas>();
        // Inactive or disabled canvases are passed over, so a canvas with only such canvases above
        // it counts as a root.
        if (found != nullptr && found->isActiveAndEnabled()) return found;
    }
    return nullptr;
}

bool Canvas::isRootCanvas() const { return parentCanvas() == nullptr; }

Canvas* Canvas::rootCanvas() const {
    const Canvas* canvas = this;
    while (Canvas* up = canvas->parentCanvas()) canvas = up;
    // Never null: a canvas with no enabled canvas above it is its own root.
    return const_cast<Canvas*>(canvas);
}

int Canvas::sortingOrder() const {
    if (overrideSorting || isRootCanvas()) return sortingOrder_;
    return rootCanvas()->sortingOrder_;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    // A camera canvas without a camera acts as an overlay, which matches its placement in
    // UpdateRootRect. A world-space canvas falls back to the main camera instead, which may be
    // null.
    if (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera) return nullptr;
    return root->worldCamera ? root->worldCamera.get() : Camera::main();
}

void Canvas::UpdateRootRect() {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    // Nested and world-space canvases keep the rectangle they were given.
    if (rect == nullptr || !isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    Camera* camera = worldCamera.get();
    const float w = static_cast<float>(Screen::width);
    const float h = static_cast<float>(Screen::height);
    // A scale of zero or less counts as 1, which keeps the divisions below valid.
    const float scale = scaleFactor > 0 ? scaleFactor : 1;
    // With both anchors on one corner, the size delta is the full size. At 1920 by 1080 and scale
    // 2 it is 960 by 540, which an overlay's local scale of 2 brings back to the whole screen.
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({0, 0});
    rect->setPivot({0.5f, 0.5f});
    rect->setSizeDelta({w / scale, h / scale});
    if (renderMode == RenderMode::ScreenSpaceCamera && camera != nullptr) {
        // The rectangle fills the camera's view at the plane distance.
        const float viewHeight = camera->orthographic
                                     ? 2 * camera->orthographicSize
                                     : 2 * planeDistance * std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
        // World units per canvas unit: an orthographic size of 5 on a 1080-pixel-high screen at
        // scale 1 gives 10 / 1080, about 0.0093.
        const float worldScale = viewHeight / (h / scale);
        const Transform* eye = camera->transform();
        rect->setLocalScale({worldScale, worldScale, worldScale});
        rect->setRotation(eye->rotation());
        rect->setPosition(eye->position() + eye->forward() * planeDistance);
        return;
    }
    rect->setLocalScale({scale, scale, scale});
    rect->setLocalRotation(Quaternion::identity());
    // The pivot is the centre, so half the screen size puts the lower left corner at the origin.
    rect->setLocalPosition({w / 2, h / 2, 0});
}

void Canvas::ForceUpdateCanvases() { CanvasUpdateRegistry::PerformUpdate(); }

void Canvas::LateUpdate() {
    if (!isRootCanvas()) return;
    UpdateRootRect();
    CanvasUpdateRegistry::PerformUpdate();
}

Component* Canvas::CloneOnto(GameObject& target) const {
    // The new component starts with default settings, so a field added to Canvas must be copied
    // here too.
    auto* copy = target.AddComponent<Canvas>();
    copy->renderMode = renderMode;
    copy->worldCamera = worldCamera;
    copy->planeDistance = planeDistance;
    copy->scaleFactor = scaleFactor;
    copy->referencePixelsPerUnit = referencePixelsPerUnit;
    copy->overrideSorting = overrideSorting;
    copy->sortingLayerID = sortingLayerID;
    copy->additionalShaderChannels = additionalShaderChannels;
    copy->sortingOrder_ = sortingOrder_;
    copy->setEnabled(enabled());
    return copy;
}

}  // namespace engine
