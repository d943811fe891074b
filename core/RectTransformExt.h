#pragma once
#include "engine/scene/RectTransform.h"

// Rectangle setters for the scripts. Corners come maximum first, minimum second.
class RectTransformExt {
public:
    using RectTransform = engine::RectTransform;

    static void SetAnchor(RectTransform* r, float x, float y, float x2, float y2) {
        r->setAnchorMax({x, y});
        r->setAnchorMin({x2, y2});
    }
    static void SetOffset(RectTransform* r, float x, float y, float x2, float y2) {
        r->setOffsetMax({x, y});
        r->setOffsetMin({x2, y2});
    }
    static void SetSizeDelta(RectTransform* r, float w, float h) { r->setSizeDelta({w, h}); }
    static void SetAnchoredPosition(RectTransform* r, float x, float y) { r->setAnchoredPosition({x, y}); }
    // The size delta that gives the rectangle this width (or height), keeping the other side.
    static void SetWidth(RectTransform* r, float width) { r->setSizeDelta({width, r->rect().height}); }
    static void SetHeight(RectTransform* r, float height) { r->setSizeDelta({r->rect().width, height}); }

    // The receiver's rect transform, or null for an object laid out by a plain transform.
    static RectTransform* Of(engine::Transform* t) { return dynamic_cast<RectTransform*>(t); }
};
