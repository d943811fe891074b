#pragma once
#include <vector>

#include "engine/canvas/events/BaseRaycaster.h"
#include "engine/math/Rect.h"
#include "engine/physics/Physics.h"

namespace engine {

class Canvas;
class Graphic;

// The raycaster of a canvas: the graphics of its canvas under the pointer, topmost (drawn last)
// first. With 3D blocking on, a collider nearer to the camera hides the graphics behind it.
class GraphicRaycaster : public BaseRaycaster {
    ENGINE_COMPONENT_TYPE(GraphicRaycaster)
public:
    enum class BlockingObjects { None, TwoD, ThreeD, All };
    bool ignoreReversedGraphics = true;
    BlockingObjects blockingObjects = BlockingObjects::None;
    int blockingMask = LayerMask::AllLayers;

    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;
    Camera* eventCamera() const override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;

    Canvas* canvas() const;
    Component* CloneOnto(GameObject& target) const override;

private:
    void CollectGraphics(const GameObject& object, const Canvas& owner);
    void RefreshCache(const Canvas& owner);
    // The graphics in draw order and their world-space bounds, kept for the frame: every touch
    // of a frame is tested against the same snapshot, rebuilt when graphics come, go or switch.
    std::vector<Graphic*> graphics_;
    std::vector<Rect> worldBounds_;
    int cachedFrame_ = -1;
    int cachedVersion_ = -1;
    struct Hit {
        Graphic* graphic;
        int depth;
    };
    std::vector<Hit> hits_;
};

}  // namespace engine
