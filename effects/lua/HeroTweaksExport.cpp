/*
 * Binds two hero components as Lua classes and lists six hero component types by name. The
 * LuaValue specialization turns one artifact entry into nested tables and has to stand above
 * Register, where the artifactMats getter makes use of it.
 */
#include "effects/lua/HeroTweaksExport.h"

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "effects/hero/DissolveCurveController.h"
#include "effects/hero/FurComponent.h"
#include "effects/hero/HeroShaderReplacement.h"
#include "effects/hero/MeshLod.h"
#include "effects/hero/RFX4_ShaderVectorCurve.h"
#include "effects/hero/ReplaceHeroMatByArtifactID.h"

// An artifact entry reaches the scripts as {artifactID = n, matInfo = {{matPath, matIndex}, ...}}.
template <>
struct LuaValue<ReplaceHeroMatByArtifactID::Mat> {
    static std::string Name() { return "Mat"; }
    // Leaves one new table on the stack. At the deepest point four slots are in use: the entry,
    // the matInfo list, one row and the value being set.
    static void Push(lua_State* L, const ReplaceHeroMatByArtifactID::Mat& mat) {
        lua_createtable(L, 0, 2);
        lua_pushinteger(L, mat.artifactID);
        lua_setfield(L, -2, "artifactID");
        lua_createtable(L, static_cast<int>(mat.matInfo.size()), 0);
        for (std::size_t i = 0; i < mat.matInfo.size(); ++i) {
            lua_createtable(L, 0, 2);
            lua_pushlstring(L, mat.matInfo[i].matPath.data(), mat.matInfo[i].matPath.size());
            lua_setfield(L, -2, "matPath");
            lua_pushinteger(L, mat.matInfo[i].matIndex);
            lua_setfield(L, -2, "matIndex");
            // Lua lists start at 1, so matInfo[0] lands in slot 1. The call pops the row, which
            // puts the list back on top for the next round.
            lua_rawseti(L, -2, static_cast<int>(i + 1));
        }
        lua_setfield(L, -2, "matInfo");
    }
};

void HeroTweaksExport::Register(lua_State* L) {
    LuaClass<ReplaceHeroMatByArtifactID>(L, kName)
        .Base<engine::Behaviour>()
        .Method("resetDict", &ReplaceHeroMatByArtifactID::resetDict)
        .Method("changeMat", &ReplaceHeroMatByArtifactID::changeMat)
        .Property("artifactMats", [](ReplaceHeroMatByArtifactID& c) { return c.artifactMats; });
    LuaClass<MeshLod>(L, "MeshLod")
        .Base<engine::Behaviour>()
        .Method("SetMesh", &MeshLod::SetMesh)
        .Method("SetMeshAuto", &MeshLod::SetMeshAuto)
        .Property("lodList", [](MeshLod& c) { return c.lodList; });
}

// Only the first two types also get a Lua class in Register; the other four are just listed by
// name.
void HeroTweaksExport::ListComponentTypes() {
    ComponentTypes::Add<ReplaceHeroMatByArtifactID>("ReplaceHeroMatByArtifactID");
    ComponentTypes::Add<MeshLod>("MeshLod");
    ComponentTypes::Add<HeroShaderReplacement>("HeroShaderReplacement");
    ComponentTypes::Add<DissolveCurveController>("DissolveCurveController");
    ComponentTypes::Add<RFX4_ShaderVectorCurve>("RFX4_ShaderVectorCurve");
    ComponentTypes::Add<FurComponent>("FurComponent");
}
