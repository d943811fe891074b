/*
 * Exposes the layout groups with a gap per child, and the flowing group, to scripts. Unlike the
 * plain group's spacing field, the Pro group's settings are written through setters, so the
 * component takes part in each change. The row and column classes add nothing of their own and
 * take it all from the Pro base.
 */
#include "ui/lua/LayoutGroupProExport.h"

#include <utility>

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "ui/layout/FlowLayoutGroup.h"
#include "ui/layout/HorizontalOrVerticalLayoutGroupPro.h"

namespace {

using Pro = HorizontalOrVerticalLayoutGroupPro;
using engine::HorizontalOrVerticalLayoutGroup;

// Pairs each script name with a pointer to the boolean member it stands for. A new flag needs only
// a row here, as the loop in Register binds whatever the table holds.
constexpr std::pair<const char*, Pro::Flag> kFlags[] = {
    {"childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth},
    {"childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight},
    {"childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth},
    {"childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight},
    {"childScaleWidth", &HorizontalOrVerticalLayoutGroup::childScaleWidth},
    {"childScaleHeight", &HorizontalOrVerticalLayoutGroup::childScaleHeight},
    {"reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement},
};

}  // namespace

void LayoutGroupProExport::Register(lua_State* L) {
    auto pro = LuaClass<Pro>(L, kName);
    // spacingList is read as a copy, so a changed list must be assigned back to pass through
    // setSpacingList.
    pro.Base<HorizontalOrVerticalLayoutGroup>()
        .Property("spacing", [](Pro& g) { return g.spacing; }, &Pro::setSpacing)
        .Property("spacingList", [](Pro& g) { return g.m_SpacingList; }, &Pro::setSpacingList);
    for (const auto& [name, flag] : kFlags) {
        // flag is captured by value, so each accessor keeps its own member pointer after the loop.
        // For reverseArrangement the getter reads g.reverseArrangement, and the setter calls
        // SetFlag with that member.
        pro.Property(name, [flag](Pro& g) { return g.*flag; }, [flag](Pro& g, bool value) { g.SetFlag(flag, value); });
    }
    LuaClass<HorizontalLayoutGroupPro>(L, "HorizontalLayoutGroupPro").Base<Pro>();
    LuaClass<VerticalLayoutGroupPro>(L, "VerticalLayoutGroupPro").Base<Pro>();
    LuaClass<FlowLayoutGroup>(L, "FlowLayoutGroup").Base<engine::LayoutGroup>();
}

void LayoutGroupProExport::ListComponentTypes() {
    ComponentTypes::AddFindOnly<Pro>(kName);
    ComponentTypes::Add<HorizontalLayoutGroupPro>("HorizontalLayoutGroupPro");
    ComponentTypes::Add<VerticalLayoutGroupPro>("VerticalLayoutGroupPro");
    ComponentTypes::Add<FlowLayoutGroup>("FlowLayoutGroup");
}
