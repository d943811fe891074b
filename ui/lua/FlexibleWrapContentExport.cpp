/*
 * Exposes the recycling list to scripts: its sort, wrap and jump methods, its settings, and the
 * callbacks a script assigns to fill items as they are reused.
 */
#include "ui/lua/FlexibleWrapContentExport.h"

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "ui/lists/FlexibleWrapContent.h"

void FlexibleWrapContentExport::Register(lua_State* L) {
    using W = FlexibleWrapContent;
    // The callback fields and the Delegate entries differ only in the case of the first letter.
    // Lua names are case-sensitive, so onScroll and OnScroll are two separate entries, and a
    // handler belongs in the lower-case field.
    LuaClass<W>(L, kName)
        .Base<engine::Behaviour>()
        .Method("SortBasedOnScrollMovement", &W::SortBasedOnScrollMovement)
        .Method("SortAlphabetically", &W::SortAlphabetically)
        .Method("JumpWrapContent", &W::JumpWrapContent)
        .Method("WrapContent", &W::WrapContent)
        .Field("onInitializeJumpItem", &W::onInitializeJumpItem)
        .Field("itemSize", &W::itemSize)
        .Field("cullContent", &W::cullContent)
        .Field("minIndex", &W::minIndex)
        .Field("maxIndex", &W::maxIndex)
        .Field("hideInactive", &W::hideInactive)
        .Field("isJump", &W::isJump)
        .Field("onInitializeItem", &W::onInitializeItem)
        .Field("onScroll", &W::onScroll)
        .Delegate("OnScroll")
        .Delegate("OnInitializeItem")
        .Delegate("OnInitializeJumpItem");
}

void FlexibleWrapContentExport::ListComponentTypes() { ComponentTypes::Add<FlexibleWrapContent>(kName); }
