#pragma once

namespace engine {

class RectTransform;

// The sizes a rectangle asks of its layout, read from the layout sources on its object.
struct LayoutUtility {
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
