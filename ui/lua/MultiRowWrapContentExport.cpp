/*
 * Exposes the recycling list with several rows to scripts, adding row settings and layout calls to
 * the kit's own list.
 */
#include "ui/lua/MultiRowWrapContentExport.h"

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "ui/lists/MultiRowWrapContent.h"

void MultiRowWrapContentExport::Register(lua_State* L) {
    using M = MultiRowWrapContent;
    // The settings are plain fields, so changing rowNum or padding runs no layout code in this
    // binding; Reposition and AutoAdjust are separate calls.
    LuaClass<M>(L, kName)
        .Base<engine::WidgetWrapContent>()
        .Method("SortBasedOnScrollMovement", &M::SortBasedOnScrollMovement)
        .Method("WrapContent", &M::WrapContent)
        .Method("AutoAdjust", &M::AutoAdjust)
        .Method("Reposition", &M::Reposition)
        .Field("rowNum", &M::rowNum)
        .Field("rowWidth", &M::rowWidth)
        .Field("padding", &M::padding)
        .Field("bAutoAdjust", &M::bAutoAdjust);
}

void MultiRowWrapContentExport::ListComponentTypes() { ComponentTypes::Add<MultiRowWrapContent>(kName); }
