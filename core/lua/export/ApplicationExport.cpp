/*
 * Gives one interpreter the static members of engine::Application and the RuntimePlatform names,
 * so scripts need no instance. Each property is bound to a getter, and targetFrameRate also to a
 * setter, which makes it the one writable entry.
 */
#include "core/lua/export/ApplicationExport.h"

#include "core/lua/bind/LuaClass.h"
#include "core/lua/bind/LuaEnum.h"
#include "engine/services/Application.h"

using engine::Application;
using engine::RuntimePlatform;

void ApplicationExport::Register(lua_State* L) {
    // Enum values cross as numbers, so scripts compare `platform` with the entries of this table.
    // An enumerator not listed here has no name in Lua.
    LuaEnum<RuntimePlatform>(L, "RuntimePlatform",
                             {{"Android", RuntimePlatform::Android},
                              {"IPhonePlayer", RuntimePlatform::IPhonePlayer},
                              {"OSXPlayer", RuntimePlatform::OSXPlayer},
                              {"WindowsPlayer", RuntimePlatform::WindowsPlayer},
                              {"OSXEditor", RuntimePlatform::OSXEditor},
                              {"WindowsEditor", RuntimePlatform::WindowsEditor},
                              {"LinuxPlayer", RuntimePlatform::LinuxPlayer}});
    LuaClass<Application>(L, "Application")
        .StaticProperty("platform", &Application::platform)
        .StaticProperty("persistentDataPath", &Application::persistentDataPath)
        .StaticProperty("dataPath", &Application::dataPath)
        .StaticProperty("version", &Application::version)
        .StaticProperty("identifier", &Application::identifier)
        .StaticProperty("targetFrameRate", &Application::targetFrameRate, &Application::setTargetFrameRate)
        .Static("Quit", &Application::Quit);
}
