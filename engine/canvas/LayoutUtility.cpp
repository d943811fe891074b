/*
 * Answers what minimum, preferred and flexible size a rectangle wants on an axis (0 is horizontal,
 * any other value vertical) and whether layout should skip it. The size queries share one search
 * over the components of the rectangle's own object, passing over destroyed and inactive ones.
 * Nothing is cached, so each call reads the sources' current values.
 */
#include "engine/canvas/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/canvas/LayoutElementSizes.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace engine {
namespace {

// The value of the highest-priority source that gives one (the largest among equals);
// `fallback` when none does.
float property(const RectTransform& rect, float (LayoutElementSizes::*get)() const, float fallback) {
    int best = INT_MIN;
    float value = fallback;
    for (const auto& component : rect.gameObject()->components()) {
        if (component->IsDestroyed()) continue;
        auto* source = dynamic_cast<LayoutElementSizes*>(component.get());
        if (source == nullptr) continue;
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()); behaviour && !behaviour->isActiveAndEnabled()) continue;
        const float v = (source->*get)();
        // A negative size means the source has no opinion. It is dropped before its priority is
        // read, so it cannot hide a lower-priority source that does give a value.
        if (v < 0) continue;
        const int priority = source->layoutPriority();
        // Priority beats size: 40 at priority 1 wins over 100 at priority 0, while 40 and 60 both
        // at priority 1 give 60.
        if (priority > best) {
            best = priority;
            value = v;
        } else if (priority == best) {
            value = std::max(value, v);
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return property(rect, axis == 0 ? &LayoutElementSizes::minWidth : &LayoutElementSizes::minHeight, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = property(rect, axis == 0 ? &LayoutElementSizes::preferredWidth : &LayoutElementSizes::preferredHeight, 0);
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return property(rect, axis == 0 ? &LayoutElementSizes::flexibleWidth : &LayoutElementSizes::flexibleHeight, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (const auto& component : rect.gameObject()->components()) {
        auto* source = dynamic_cast<LayoutElementSizes*>(component.get());
        if (source == nullptr || component->IsDestroyed()) continue;
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()); behaviour && !behaviour->isActiveAndEnabled()) continue;
        // One active source is enough to opt out; priority plays no part here.
        if (source->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace engine
