/*
 * Exposes the panel position and clipping helpers in two tables, UIPanelExt and Panel, and
 * registers MyScrollView as a kind of ScrollView.
 */
#include "ui/lua/UIPanelExtExport.h"

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/widgets/Panel.h"
#include "ui/lists/MyScrollView.h"
#include "ui/lists/UIPanelExt.h"

namespace {

// The forwarding reference lets callers pass a temporary LuaClass, and one list of helpers serves
// both tables.
template <class C>
void addHelpers(C&& exported) {
    exported.Static("SetLocalPosition", &UIPanelExt::SetLocalPosition)
        .Static("SetClipOffset", &UIPanelExt::SetClipOffset)
        .Static("GetClipOffsetX", &UIPanelExt::GetClipOffsetX)
        .Static("GetClipOffsetY", &UIPanelExt::GetClipOffsetY);
}

}  // namespace

void UIPanelExtExport::Register(lua_State* L) {
    addHelpers(LuaClass<UIPanelExt>(L, kName));
    // The panel's table holds them too: panel:SetClipOffset(x, y).
    addHelpers(LuaClass<engine::Panel>(L, "Panel"));
    // The ScrollView base gets its table from WidgetKitExport, which comes earlier in kExports.
    LuaClass<MyScrollView>(L, "MyScrollView").Base<engine::ScrollView>();
}

void UIPanelExtExport::ListComponentTypes() { ComponentTypes::Add<MyScrollView>("MyScrollView"); }
