/*
 * Switches toggles and keeps the members of a group exclusive. A toggle and its group hold raw
 * pointers to each other; setGroup changes both ends, and both destructors go through it so that
 * neither side keeps a dangling pointer. Turning a toggle on in Set makes the group switch the
 * others off, which re-enters Set on each of them.
 */
#include "engine/canvas/Toggle.h"

#include <algorithm>

#include "engine/canvas/Graphic.h"
#include "engine/scene/GameObject.h"

namespace engine {

Toggle::~Toggle() { setGroup(nullptr); }

void Toggle::setGroup(ToggleGroup* group) {
    if (group_ != nullptr) group_->UnregisterToggle(this);
    group_ = group;
    if (group_ != nullptr) {
        group_->RegisterToggle(this);
        // A toggle that joins while on turns the other members off.
        if (isOn_) group_->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    // In a group that must keep one on, the last one on stays on.
    if (!on && group_ != nullptr && !group_->allowSwitchOff && group_->AnyTogglesOn()) {
        bool otherOn = false;
        for (Toggle* other : group_->toggles()) otherOn = otherOn || (other != this && other->isOn_);
        if (!otherOn) return;
    }
    // Stored before the group is told. The others then find this one on and may switch off;
    // otherwise the last of them would refuse under the rule above.
    isOn_ = on;
    if (Graphic* mark = graphic.get()) mark->setEnabled(on);
    if (on && group_ != nullptr) group_->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::InternalToggle() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button == InputButton::Left) InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

Component* Toggle::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<Toggle>();
    CopySelectableTo(*copy);
    // Written directly, so copying raises no change event. The group and the listeners are not
    // copied here.
    copy->isOn_ = isOn_;
    copy->graphic = graphic;
    return copy;
}

ToggleGroup::~ToggleGroup() {
    // Walks a copy, because setGroup erases the toggle from toggles_.
    for (Toggle* toggle : std::vector<Toggle*>(toggles_)) toggle->setGroup(nullptr);
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) { std::erase(toggles_, toggle); }

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    for (Toggle* toggle : toggles_) {
        if (toggle != on && toggle->isOn()) toggle->setIsOn(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

}  // namespace engine
