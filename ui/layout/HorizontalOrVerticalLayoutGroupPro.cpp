/*
 * Stores the gaps and switches of row and column groups, marking the layout dirty after each
 * setter's change, and clones either kind through one shared copy step.
 */
#include "ui/layout/HorizontalOrVerticalLayoutGroupPro.h"

#include "engine/scene/GameObject.h"

void HorizontalOrVerticalLayoutGroupPro::setSpacing(float value) {
    spacing = value;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroupPro::setSpacingList(std::vector<float> gaps) {
    m_SpacingList = std::move(gaps);
    SetDirty();
}

// The member pointer picks the switch, so one setter serves them all and every change made through
// it marks the layout.
void HorizontalOrVerticalLayoutGroupPro::SetFlag(Flag flag, bool value) {
    this->*flag = value;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroupPro::CopyProTo(HorizontalOrVerticalLayoutGroupPro& copy) const {
    CopyRowOrColumnTo(copy);
    copy.m_SpacingList = m_SpacingList;
}

engine::Component* HorizontalLayoutGroupPro::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<HorizontalLayoutGroupPro>();
    CopyProTo(*copy);
    return copy;
}

engine::Component* VerticalLayoutGroupPro::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<VerticalLayoutGroupPro>();
    CopyProTo(*copy);
    return copy;
}
