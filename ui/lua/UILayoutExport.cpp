/*
 * Describes the UILayout component to scripts: its enums, settings, methods and callback. Register
 * builds the class tables, with the container base ahead of the layout, and ListComponentTypes
 * makes both names known for component lookup.
 */
#include "ui/lua/UILayoutExport.h"

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "ui/layout/UILayout.h"

void UILayoutExport::Register(lua_State* L) {
    using U = UILayout;
    // UILayout names this class as its base just below, so its table is set up first. It adds no
    // members of its own and links the layout to Behaviour.
    LuaClass<engine::WidgetContainer>(L, "WidgetContainer").Base<engine::Behaviour>();
    // The enums are nested in the class table, so a script writes UILayout.Direction.TileLayout.
    // The lists are written by hand, so a new C++ enumerator stays unknown to scripts until it is
    // added here. The property repositionNow can only be written, while onReposition is the
    // callback field and OnReposition, with a capital, names its delegate type.
    LuaClass<U>(L, kName)
        .Base<engine::WidgetContainer>()
        .Enum<U::Direction>("Direction", {{"HorizontalLayout", U::Direction::HorizontalLayout},
                                          {"VerticalLayout", U::Direction::VerticalLayout},
                                          {"TileLayout", U::Direction::TileLayout}})
        .Enum<U::HorizontalAlign>("HorizontalAlign", {{"Left", U::HorizontalAlign::Left},
                                                      {"Center", U::HorizontalAlign::Center},
                                                      {"Right", U::HorizontalAlign::Right},
                                                      {"DoNotModify", U::HorizontalAlign::DoNotModify}})
        .Enum<U::VerticalAlign>("VerticalAlign", {{"Top", U::VerticalAlign::Top},
                                                  {"Middle", U::VerticalAlign::Middle},
                                                  {"Bottom", U::VerticalAlign::Bottom},
                                                  {"DoNotModify", U::VerticalAlign::DoNotModify}})
        .Method("GetChildList", &U::GetChildList)
        .Method("Reposition", &U::Reposition)
        .Field("columns", &U::columns)
        .Field("cellSize", &U::cellSize)
        .Field("direction", &U::direction)
        .Field("horizontalAlign", &U::horizontalAlign)
        .Field("verticalAlign", &U::verticalAlign)
        .Field("hideInactive", &U::hideInactive)
        .Field("keepWithinPanel", &U::keepWithinPanel)
        .Field("padding", &U::padding)
        .Field("gap", &U::gap)
        .Field("onReposition", &U::onReposition)
        .WriteOnlyProperty("repositionNow", &U::setRepositionNow)
        .Delegate("OnReposition");
}

void UILayoutExport::ListComponentTypes() {
    // The base goes in through AddFindOnly and the concrete layout through Add, the same split
    // that the widget kit makes between Collider and BoxCollider.
    ComponentTypes::AddFindOnly<engine::WidgetContainer>("WidgetContainer");
    ComponentTypes::Add<UILayout>(kName);
}
