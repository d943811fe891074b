/*
 * Opens the wrapping scroll list to scripts: its layout call, item sizes, index limits and the
 * callback that sets up items. Register binds them, and ListComponentTypes enters the type under
 * the same name.
 */
#include "ui/lua/UGUIWrapContentExport.h"

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "ui/lists/UGUIWrapContent.h"

// itemSizes goes through its setter, while mItemSizes is the raw member, so a write there bypasses
// it. onInitializeItem is the callback field; the delegate is registered as OnInitializeItem, with
// a capital O.
void UGUIWrapContentExport::Register(lua_State* L) {
    using W = UGUIWrapContent;
    LuaClass<W>(L, kName)
        .Base<engine::Behaviour>()
        .Method("WrapContent", &W::WrapContent)
        .Method("SortBasedOnScrollMovement", &W::SortBasedOnScrollMovement)
        .Field("hideInactive", &W::hideInactive)
        .Field("minIndex", &W::minIndex)
        .Field("maxIndex", &W::maxIndex)
        .Field("onInitializeItem", &W::onInitializeItem)
        .Field("flexible", &W::flexible)
        .Field("mItemSizes", &W::mItemSizes)
        .Field("itemSize", &W::itemSize)
        .Field("multiLine", &W::multiLine)
        .Field("itemSize2", &W::itemSize2)
        .Field("lineNum", &W::lineNum)
        .Property("itemSizes", &W::itemSizes, &W::setItemSizes)
        .Delegate("OnInitializeItem");
}

void UGUIWrapContentExport::ListComponentTypes() { ComponentTypes::Add<UGUIWrapContent>(kName); }
