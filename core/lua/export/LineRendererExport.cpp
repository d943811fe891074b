/*
 * Binds LineRenderer to Lua as a kind of engine::Component, with its point count and its points.
 */
#include "core/lua/export/LineRendererExport.h"

#include "core/LineRendererExt.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/render/LineRenderer.h"

using engine::LineRenderer;
using engine::Vector3;

void LineRendererExport::Register(lua_State* L) {
    // SetPosition has two forms after the index: a Vector3 goes to the renderer itself, and three
    // separate numbers go to LineRendererExt.
    LuaClass<LineRenderer>(L, "LineRenderer")
        .Base<engine::Component>()
        .Property("positionCount", &LineRenderer::positionCount, &LineRenderer::setPositionCount)
        .Method("SetPosition", [](LineRenderer& line, int index, const Vector3& p) { line.SetPosition(index, p); })
        .Method("SetPosition", [](LineRenderer& line, int index, float x, float y, float z) {
            LineRendererExt::SetPosition(&line, index, x, y, z);
        })
        .Method("GetPosition", &LineRenderer::GetPosition);
}
