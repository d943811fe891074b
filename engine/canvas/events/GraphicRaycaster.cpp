/*
 * Finds the graphics of one canvas that lie under a screen point and appends them to the caller's
 * results, topmost first. A raycast refreshes a per-frame snapshot of the graphics and their
 * bounds, optionally measures the nearest 3D collider, then tests each graphic and sorts the
 * survivors by draw order. A last pass drops graphics that face away or lie behind the collider
 * and fills in the result records. The graphic list and the bounds list share their indices, and a
 * graphic's index is also its depth.
 */
#include "engine/canvas/events/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/CanvasUpdateRegistry.h"
#include "engine/canvas/MaskableGraphic.h"
#include "engine/scene/Time.h"
#include "engine/scene/RectTransform.h"

namespace engine {

Canvas* GraphicRaycaster::canvas() const { return gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr; }

Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

// A canvas whose root is not a screen overlay gets INT_MIN, the lowest possible priority, so
// overlay canvases rank above it whatever their sorting order.
int GraphicRaycaster::sortOrderPriority() const {
    const Canvas* c = canvas();
    return c && c->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay ? c->sortingOrder() : INT_MIN;
}

int GraphicRaycaster::renderOrderPriority() const {
    const Canvas* c = canvas();
    return c && c->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay ? 0 : INT_MIN;
}

// Draw order: depth first through active objects; graphics under a nested canvas belong to it.
void GraphicRaycaster::CollectGraphics(const GameObject& object, const Canvas& owner) {
    // Returning here skips the whole subtree, not just this object.
    if (object.IsDestroyed() || !object.activeInHierarchy()) return;
    const Canvas* here = object.GetComponent<Canvas>();
    // Only an active and enabled nested canvas ends the walk; under a disabled one the graphics
    // still count as the owner's.
    if (here != nullptr && here != &owner && here->isActiveAndEnabled()) return;
    for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic != nullptr && !graphic->IsDestroyed()) graphics_.push_back(graphic);
    }
    const Transform* t = object.transform();
    for (int i = 0; i < t->childCount(); ++i) CollectGraphics(*t->GetChild(i)->gameObject(), owner);
}

void GraphicRaycaster::RefreshCache(const Canvas& owner) {
    const int frame = Time::frameCount();
    const int version = CanvasUpdateRegistry::structureVersion();
    // Both keys must match: the frame number catches graphics that moved since the last frame, the
    // structure version catches changes within the same frame.
    if (frame == cachedFrame_ && version == cachedVersion_) return;
    cachedFrame_ = frame;
    cachedVersion_ = version;
    graphics_.clear();
    worldBounds_.clear();
    CollectGraphics(*gameObject(), owner);
    for (const Graphic* graphic : graphics_) {
        const RectTransform* rect = graphic->rectTransform();
        if (rect == nullptr) {
            // An empty rectangle keeps the two lists aligned by index.
            worldBounds_.push_back({});
            continue;
        }
        const Rect r = rect->rect();
        const Matrix4x4 toWorld = rect->localToWorldMatrix();
        Vector3 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        // All four corners are needed because the rectangle may be rotated. A 100 by 100 square
        // turned 45 degrees about its centre has corners about 70.7 from it, so its bounds grow to
        // about 141 by 141.
        for (const Vector2 corner : {r.min(), r.max(), Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMin()}}) {
            const Vector3 p = toWorld.MultiplyPoint3x4(corner);
            lo = Vector3::Min(lo, p);
            hi = Vector3::Max(hi, p);
        }
        worldBounds_.push_back(Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y));
    }
}

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
    Canvas* owner = canvas();
    if (owner == nullptr || !owner->isActiveAndEnabled()) return;
    Camera* camera = eventCamera();
    RefreshCache(*owner);

    // Infinity means nothing blocks; it stays so without a camera, with 3D blocking off or when
    // the ray hits no collider.
    float hitDistance = Physics::kInfinity;
    if (camera != nullptr && (blockingObjects == BlockingObjects::ThreeD || blockingObjects == BlockingObjects::All)) {
        RaycastHit hit;
        if (Physics::Raycast(camera->ScreenPointToRay(data.position), hit, camera->farClipPlane - camera->nearClipPlane, blockingMask))
            hitDistance = hit.distance;
    }

    hits_.clear();
    const Vector2 p = data.position;
    for (size_t i = 0; i < graphics_.size(); ++i) {
        Graphic* graphic = graphics_[i];
        // On an overlay canvas world units are screen pixels: the bounds reject most graphics.
        const Rect& b = worldBounds_[i];
        if (camera == nullptr && (p.x < b.xMin() || p.x > b.xMax() || p.y < b.yMin() || p.y > b.yMax())) continue;
        if (graphic->IsDestroyed()) continue;
        auto* maskable = dynamic_cast<MaskableGraphic*>(graphic);
        // Cheap rejections come first; the graphic's own test, which has the final say, runs last.
        if ((maskable != nullptr && maskable->culled()) || !graphic->Raycast(data.position, camera)) continue;
        hits_.push_back({graphic, static_cast<int>(i)});
    }
    // Depths are distinct (the draw order), so a plain sort is stable.
    std::sort(hits_.begin(), hits_.end(), [](const Hit& a, const Hit& b) { return a.depth > b.depth; });

    for (const Hit& hit : hits_) {
        const Transform* t = hit.graphic->transform();
        const Vector3 facing = t->rotation() * Vector3::forward();
        float distance = 0;
        if (camera != nullptr) {
            const Transform* eye = camera->transform();
            // A dot product of zero or less means the graphic is edge-on or turned away from the
            // camera.
            if (ignoreReversedGraphics && Vector3::Dot(eye->forward(), facing) <= 0) continue;
            const Ray ray = camera->ScreenPointToRay(data.position);
            // Distance along the ray to the graphic's plane. With the plane 10 units ahead, facing
            // (0, 0, 1) and ray direction (0, 0.6, 0.8), it is 10 / 0.8 = 12.5.
            distance = Vector3::Dot(facing, t->position() - ray.origin) / Vector3::Dot(facing, ray.direction);
            // Negative means behind the ray's origin. A graphic at exactly the collider's distance
            // is hidden too.
            if (distance < 0 || distance >= hitDistance) continue;
        }
        RaycastResult result;
        result.gameObject = hit.graphic->gameObject();
        result.module = this;
        result.distance = distance;
        result.depth = hit.depth;
        result.sortingLayer = owner->sortingLayerID;
        result.sortingOrder = owner->sortingOrder();
        result.screenPosition = data.position;
        // The list is appended to and never cleared here, so the index counts the results already
        // in it, including those from before this call.
        result.index = static_cast<int>(results.size());
        results.push_back(result);
    }
}

// Copies the settings only; the copy starts with an empty snapshot and builds its own at its first
// raycast.
Component* GraphicRaycaster::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<GraphicRaycaster>();
    copy->ignoreReversedGraphics = ignoreReversedGraphics;
    copy->blockingObjects = blockingObjects;
    copy->blockingMask = blockingMask;
    copy->setEnabled(enabled());
    return copy;
}

}  // namespace engine
