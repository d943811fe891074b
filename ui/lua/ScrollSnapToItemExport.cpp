/*
 * Gives scripts the snapping scroll list: its callbacks, stepping back and forward, end checks and
 * drag calls. Register binds the class to a Lua state, and ListComponentTypes enters the same type
 * under the same kName.
 */
#include "ui/lua/ScrollSnapToItemExport.h"

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "ui/lists/ScrollSnapToItem.h"

// OnBeginDrag and OnEndDrag are bound twice: the second form accepts one value and drops it, so
// both forms end in the same argument-free call.
void ScrollSnapToItemExport::Register(lua_State* L) {
    using S = ScrollSnapToItem;
    // The drag callbacks take the kit's event, which scripts do not build: any value will do.
    LuaClass<S>(L, kName)
        .Base<engine::Behaviour>()
        .Method("BindInPlaceCallback", &S::BindInPlaceCallback)
        .Method("BindMoveCallback", &S::BindMoveCallback)
        .Method("Prev", &S::Prev)
        .Method("Next", &S::Next)
        .Method("IsBegin", &S::IsBegin)
        .Method("IsEnd", &S::IsEnd)
        .Method("OnBeginDrag", &S::BeginDrag)
        .Method("OnBeginDrag", [](S& s, LuaRef) { s.BeginDrag(); })
        .Method("OnEndDrag", &S::EndDrag)
        .Method("OnEndDrag", [](S& s, LuaRef) { s.EndDrag(); })
        .Field("itemSize", &S::itemSize)
        .Field("targetPos", &S::targetPos)
        .Property("isInPlace", &S::isInPlace, &S::setIsInPlace);
}

void ScrollSnapToItemExport::ListComponentTypes() { ComponentTypes::Add<ScrollSnapToItem>(kName); }
