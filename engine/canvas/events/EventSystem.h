#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/events/EventData.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"

namespace engine {

class BaseInputModule;

// Drives the canvas kit's input each frame through its input module, keeps the selected
// object and sorts the raycasters' hits. Only the current event system (the first one enabled)
// processes. After processing it reports the object that a touch pressed this frame to
// `clickNameCallFun` (the object's name and the name of the raycaster's object) unless the
// object is a button nobody listens to.
class EventSystem : public ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(EventSystem)
public:
    EventSystem();
    ~EventSystem() override;

    static EventSystem* current();

    int pixelDragThreshold = 10;
    std::function<void(const std::string& name, const std::string& raycasterName)> clickNameCallFun;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* selected, BaseEventData* data = nullptr);
    bool alreadySelecting() const { return selecting_; }

    BaseInputModule* currentInputModule() const { return module_.get(); }
    // Every raycaster's hits, sorted topmost first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    static bool RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs);
    // Whether the pointer with that id is over an object this frame (the mouse is -1).
    bool IsPointerOverGameObject(int pointerId = -1) const;

    void Update() override;
    void OnDisable() override;
    Component* CloneOnto(GameObject& target) const override;

private:
    void SelectModule();
    void CheckClickName();

    Ref<GameObject> selected_;
    Ref<BaseInputModule> module_;
    bool selecting_ = false;
};

}  // namespace engine
