/*
 * Binds RectTransform to Lua on top of engine::Transform. The layout values are properties that
 * take whole values, and the Set methods offer the same kind of change from separate numbers
 * through RectTransformExt. The computed rectangle is handed out as a table of numbers.
 */
#include "core/lua/export/RectTransformExport.h"

#include <map>
#include <string>

#include "core/RectTransformExt.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/scene/RectTransform.h"

using engine::RectTransform;
using Ext = RectTransformExt;

namespace {

// The rectangle reaches Lua as a plain table of its position, size and corners.
std::map<std::string, float> rectTable(const RectTransform& r) {
    // The rectangle is read once, so all eight entries describe the same state.
    const engine::Rect rect = r.rect();
    // The map is a copy: a script that changes an entry of the table does not move or resize the
    // transform.
    return {{"x", rect.x},         {"y", rect.y},         {"width", rect.width}, {"height", rect.height},
            {"xMin", rect.xMin()}, {"yMin", rect.yMin()}, {"xMax", rect.xMax()}, {"yMax", rect.yMax()}};
}

}  // namespace

void RectTransformExport::Register(lua_State* L) {
    // The rect property has no setter, so the rectangle changes only through the other members.
    // SetAnchor and SetOffset take two points in the order x, y, x2, y2.
    LuaClass<RectTransform>(L, "RectTransform")
        .Base<engine::Transform>()
        .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::setPivot)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition)
        .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::setOffsetMin)
        .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::setOffsetMax)
        .Property("rect", [](RectTransform& r) { return rectTable(r); })
        .Method("SetAnchor", [](RectTransform& r, float x, float y, float x2, float y2) { Ext::SetAnchor(&r, x, y, x2, y2); })
        .Method("SetOffset", [](RectTransform& r, float x, float y, float x2, float y2) { Ext::SetOffset(&r, x, y, x2, y2); })
        .Method("SetSizeDelta", [](RectTransform& r, float w, float h) { Ext::SetSizeDelta(&r, w, h); })
        .Method("SetAnchoredPosition", [](RectTransform& r, float x, float y) { Ext::SetAnchoredPosition(&r, x, y); });
}
