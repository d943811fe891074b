#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/canvas/events/BaseInputModule.h"

namespace engine {

// The input module of touch screens and the mouse: touches when there are any, the mouse
// otherwise, and the submit button on the selected object. Pointer records live from a press
// to its release (touches) or for the whole run (mouse buttons, ids -1, -2, -3), in the order
// they were made.
class StandaloneInputModule : public BaseInputModule {
    ENGINE_COMPONENT_TYPE(StandaloneInputModule)
public:
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    void Process() override;
    bool IsPointerOverGameObject(int pointerId) const override;
    PointerEventData* getPointer() override;
    PointerEventData* GetPointerData(int id) const;
    Component* CloneOnto(GameObject& target) const override;

private:
    PointerEventData& PointerData(int id, bool& created);
    void RemovePointerData(int id);
    void ProcessTouches();
    void ProcessMouse();
    void Raycast(PointerEventData& data);
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void SendUpdateToSelected();
    void SendSubmitToSelected();
    void DeselectIfSelectionChanged(GameObject* currentOver, BaseEventData& data);

    std::vector<std::pair<int, std::unique_ptr<PointerEventData>>> pointers_;
};

}  // namespace engine
