/*
 * Binds LuaManager to Lua as a kind of engine::Behaviour. Scripts reach the object through the
 * static Instance property and then call its methods or use its fields.
 */
#include "core/lua/export/LuaManagerExport.h"

#include "core/lua/LuaManager.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/scene/Behaviour.h"

void LuaManagerExport::Register(lua_State* L) {
    // Instance has no setter, and its lambda asks LuaManager again whenever it runs, so no pointer
    // is kept here. The three Field entries bind data members directly, without an accessor in
    // between.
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
        .Method("SetClickName", &LuaManager::SetClickName)
        .Method("GetClickNameJson", &LuaManager::GetClickNameJson)
        .Method("ClearClickNameArr", &LuaManager::ClearClickNameArr)
        .Field("clickCountLimit", &LuaManager::clickCountLimit)
        .Delegate("TestEditorTimeAxisType")
        .Delegate("MyDelegate");
}
