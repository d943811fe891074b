/*
 * Declares an on/off control and the group that makes several of them exclusive. Neither owns the
 * other: setGroup on the toggle is the call that keeps both pointers in step, while registering
 * directly with the group leaves the toggle's own pointer unchanged.
 */
#pragma once
#include <vector>

#include "engine/canvas/KitEvent.h"
#include "engine/canvas/Selectable.h"
#include "engine/scene/Ref.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off control; a click or submit flips it. In a group, turning one on turns the others
// off.
class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
    ENGINE_COMPONENT_TYPE(Toggle)
public:
    ~Toggle() override;

    KitEvent<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_; }
    void setGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
    Component* CloneOnto(GameObject& target) const override;

private:
    void Set(bool on, bool notify);
    void InternalToggle();
    // Toggles start on.
    bool isOn_ = true;
    ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public Behaviour {
    ENGINE_COMPONENT_TYPE(ToggleGroup)
public:
    ~ToggleGroup() override;
    // While false, the last toggle that is on cannot be switched off.
    bool allowSwitchOff = false;
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle);
    bool AnyTogglesOn() const;
    const std::vector<Toggle*>& toggles() const { return toggles_; }

private:
    // Not owned, in order of registration and without duplicates.
    std::vector<Toggle*> toggles_;
};

}  // namespace engine
