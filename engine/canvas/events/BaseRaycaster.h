#pragma once
#include <climits>
#include <vector>

#include "engine/canvas/events/EventData.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Camera;

// Finds what lies under a pointer. Every enabled raycaster on an active object takes part in
// the event system's raycast.
class BaseRaycaster : public Behaviour {
    ENGINE_COMPONENT_TYPE(BaseRaycaster)
public:
    BaseRaycaster();
    ~BaseRaycaster() override;

    virtual void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) = 0;
    virtual Camera* eventCamera() const = 0;
    virtual int sortOrderPriority() const { return INT_MIN; }
    virtual int renderOrderPriority() const { return INT_MIN; }

    static const std::vector<BaseRaycaster*>& all();
};

}  // namespace engine
