#include "app/SubsystemWiring.h"

#include "core/VQRBeakpad.h"
#include "core/VQRDef.h"
#include "core/lua/LuaManager.h"
#include "core/lua/export/CoreExports.h"
#include "engine/package/PackageReader.h"
#include "engine/templates/KitComponents.h"

void WireCore(StartupHooks& hooks) {
    CoreExports::Register();
    hooks.crashHandlerSetup = &VQRBeakpad::Setup;
    hooks.luaManagerReset = [] {
        if (LuaManager* manager = LuaManager::Instance()) manager->Reset();
    };
    hooks.luaManagerRun = [] {
        if (LuaManager* manager = LuaManager::Instance()) manager->Run();
    };
    hooks.luaStartInit = [] {
        if (LuaManager* manager = LuaManager::Instance()) manager->StartInit();
    };
    hooks.hasInterpreter = [] { return LuaManager::Instance() != nullptr && LuaManager::Instance()->GetLuaState() != nullptr; };
    hooks.runLuaChunk = [](const std::string& chunk) {
        if (LuaManager* manager = LuaManager::Instance()) manager->DoString(chunk);
    };
    // Templates in bundles may carry the kits' components.
    engine::RegisterKitComponents();
    // Scripts in the package live in the resource tree of the platform the client runs as.
    engine::PackageReader::Instance().SetScriptFolder(VQRDef::RelativeResPath());
}
