#pragma once
#include <vector>

#include "engine/canvas/events/EventData.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class EventSystem;

// Turns the frame's input into events for the event system on the same object.
class BaseInputModule : public Behaviour {
    ENGINE_COMPONENT_TYPE(BaseInputModule)
public:
    virtual void Process() = 0;
    virtual void UpdateModule() {}
    virtual bool IsModuleSupported() const { return true; }
    virtual bool ShouldActivateModule() const { return isActiveAndEnabled(); }
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    virtual bool IsPointerOverGameObject(int /*pointerId*/) const { return false; }
    // The first pointer record the module holds; the base holds none.
    virtual PointerEventData* getPointer() { return nullptr; }

    EventSystem* eventSystem() const;

protected:
    static GameObject* FindCommonRoot(GameObject* a, GameObject* b);
    // Sends exit to the objects the pointer left and enter to those it entered, up to the root
    // the old and the new object share.
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& results);
    std::vector<RaycastResult> raycastResultCache_;
};

}  // namespace engine
