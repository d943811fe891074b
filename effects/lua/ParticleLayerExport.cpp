/*
 * Exposes three classes to Lua for placing particle effects among the sprites and widgets of a
 * panel. The layer component gets its settings, its render type and its join and leave calls. The
 * panel class gets the effect functions as statics, although they are implemented in
 * UIPanelParticles, so scripts reach them through Panel. The sprite guard offers just its sprite
 * renderer, for reading.
 */
#include "effects/lua/ParticleLayerExport.h"

#include "core/lua/bind/LuaClass.h"
#include "effects/uisort/ParticleLayer.h"
#include "effects/uisort/SPRenderModify.h"
#include "effects/uisort/UIPanelParticles.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Panel.h"

using PL = ParticleLayer;

void ParticleLayerExport::Register(lua_State* L) {
    // Depth, sorting order and target are written through setters, while root and type are
    // assigned straight to the member with no further step. Watch the capitals: the sortingOrder
    // property writes through setSortingOrder, whereas the SetSortingOrder method is a different
    // member.
    LuaClass<PL>(L, "ParticleLayer")
        .Base<engine::Behaviour>()
        .Enum<PL::RenderType>("RenderType", {{"NONE", PL::RenderType::NONE},
                                             {"FRONT", PL::RenderType::FRONT},
                                             {"BACK", PL::RenderType::BACK}})
        .Field("useRenderQueue", &PL::useRenderQueue)
        .Field("useSharedMatrl", &PL::useSharedMatrl)
        .Field("checkVisible", &PL::checkVisible)
        .Field("baseOnWindow", &PL::baseOnWindow)
        .Property("root", [](PL& l) { return l.root.get(); }, [](PL& l, engine::GameObject* root) { l.root = root; })
        .Property("depth", [](PL& l) { return l.mDepth; }, &PL::setDepth)
        .Property("sortingOrder", [](PL& l) { return l.mOrder; }, &PL::setSortingOrder)
        .Property("target", [](PL& l) { return l.mTarget.get(); }, &PL::setTarget)
        .Property("type", [](PL& l) { return l.mType; }, [](PL& l, PL::RenderType type) { l.mType = type; })
        .Method("UpdateSortingOrder", &PL::UpdateSortingOrder)
        .Method("SetSortingOrder", &PL::SetSortingOrder)
        .Method("UpdateUISort", &PL::UpdateUISort, LuaDefaults(false))
        .Method("checkNeedUpdate", &PL::checkNeedUpdate)
        .Method("GetRendererMaterial", &PL::GetRendererMaterial)
        .Method("AddToPanel", &PL::AddToPanel)
        .Method("RemoveFromPanel", &PL::RemoveFromPanel);
    // uiParticles has a getter and no setter, so scripts change the list through AddUIParticle and
    // RemoveUIParticle.
    LuaClass<engine::Panel>(L, "Panel")
        .Static("AddUIParticle", &UIPanelParticles::AddUIParticle)
        .Static("RemoveUIParticle", &UIPanelParticles::RemoveUIParticle)
        .Static("UpdateUIParticles", &UIPanelParticles::UpdateUIParticles)
        .StaticProperty("uiParticles", [] { return UIPanelParticles::uiParticles(); });
    LuaClass<SPRenderModify>(L, "SPRenderModify")
        .Base<engine::Behaviour>()
        .Property("sp", [](SPRenderModify& m) { return m.sp.get(); });
}
