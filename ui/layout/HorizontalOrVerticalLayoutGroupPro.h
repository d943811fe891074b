#pragma once
#include <vector>

#include "engine/canvas/LayoutGroup.h"

// The canvas kit's row and column groups with a gap of its own after each child: the gap
// after the child at position i of the laid-out children is `m_SpacingList[i]` when the list
// has that entry, else `spacing`. The setters mark the layout for rebuild.
class HorizontalOrVerticalLayoutGroupPro : public engine::HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT_TYPE(HorizontalOrVerticalLayoutGroupPro)
public:
    using Flag = bool engine::HorizontalOrVerticalLayoutGroup::*;

    std::vector<float> m_SpacingList;

    void setSpacing(float value);
    void setSpacingList(std::vector<float> gaps);
    // One of the child control, expand, scale and reverse switches.
    void SetFlag(Flag flag, bool value);

protected:
    float SpacingAfter(size_t i) const override { return i < m_SpacingList.size() ? m_SpacingList[i] : spacing; }
    void CopyProTo(HorizontalOrVerticalLayoutGroupPro& copy) const;
};

class HorizontalLayoutGroupPro : public HorizontalOrVerticalLayoutGroupPro {
    ENGINE_COMPONENT_TYPE(HorizontalLayoutGroupPro)
public:
    Component* CloneOnto(engine::GameObject& target) const override;
};

class VerticalLayoutGroupPro : public HorizontalOrVerticalLayoutGroupPro {
    ENGINE_COMPONENT_TYPE(VerticalLayoutGroupPro)
public:
    Component* CloneOnto(engine::GameObject& target) const override;

protected:
    bool isVertical() const override { return true; }
};
