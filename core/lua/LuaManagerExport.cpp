/*
 * Exports LuaManager to one interpreter. Instance is asked for at each read instead of being
 * stored, so scripts get whatever the manager is at that moment.
 */
#include "core/lua/LuaManagerExport.h"

#include "core/lua/LuaManager.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/Behaviour.h"

void LuaManagerExport::Register(lua_State* L) {
    // Each Delegate entry adds a callable table under the class, so a script writes
    // LuaManager.MyDelegate(func) or LuaManager.MyDelegate(func, self).
    LuaClass<LuaManager>(L, "LuaManager")
        .Base<engine::Behaviour>()
        .StaticProperty("Instance", [] { return LuaManager::Instance(); })
        .Method("LuaGC", &LuaManager::LuaGC)
        .Method("RefreshDelegateMap", &LuaManager::RefreshDelegateMap)
        .Method("OnScreenResize", &LuaManager::OnScreenResize)
        .Method("SetOnPlotEditorTimeAxisUpdateFun", &LuaManager::SetOnPlotEditorTimeAxisUpdateFun)
        .Method("TestItemChange", &LuaManager::TestItemChange)
        .Method("AddFun", &LuaManager::AddFun)
        .Field("itemChangeShowUpdate", &LuaManager::itemChangeShowUpdate)
        .Field("abDic", &LuaManager::abDic)
        .Delegate("TestEditorTimeAxisType")
        .Delegate("MyDelegate");
}
