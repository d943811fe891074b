/*
 * Keeps hand-set sizes in plain public fields and answers the layout getters straight from them,
 * so a changed field shows at the next query but does not itself ask for a rebuild.
 */
#pragma once
#include "engine/canvas/LayoutElementSizes.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Sizes set by hand for a rectangle's layout; it outranks what graphics say.
class LayoutElement : public Behaviour, public LayoutElementSizes {
    ENGINE_COMPONENT_TYPE(LayoutElement)
public:
    // The -1 defaults leave each size to other sources until it is set.
    float minWidthValue = -1, minHeightValue = -1;
    float preferredWidthValue = -1, preferredHeightValue = -1;
    float flexibleWidthValue = -1, flexibleHeightValue = -1;
    bool ignore = false;
    // One above the default of 0 in LayoutElementSizes, which is what makes these sizes win.
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }
    bool ignoreLayout() const override { return ignore; }
    Component* CloneOnto(GameObject& target) const override;
};

}  // namespace engine
