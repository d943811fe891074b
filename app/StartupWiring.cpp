#include "app/StartupWiring.h"

#include "core/StartupHooks.h"
#include "core/VQRBeakpad.h"
#include "core/VQRDef.h"
#include "core/lua/BridgeComponentsExport.h"
#include "core/lua/LuaManager.h"
#include "core/lua/export/CoreExports.h"
#include "engine/PackageReader.h"
#include "resources/LazyDownloadMarkers.h"
#include "resources/PackageUpgrade.h"

void WireStartupHooks() {
    StartupHooks& hooks = StartupHooks::Get();
    hooks = StartupHooks{};
    CoreExports::Register();
    BridgeComponentsExport::Register();
    hooks.crashHandlerSetup = &VQRBeakpad::Setup;
    hooks.checkPkgUpdate = [] { PackageUpgrade::CheckPkgUpdate(); };
    hooks.setLazyDownload = [](const std::string& version, const nlohmann::ordered_json& entry) {
        LazyDownloadMarkers::SetLazyDownload(version, entry);
    };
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
    // Scripts in the package live in the resource tree of the platform the client runs as.
    engine::PackageReader::Instance().SetScriptFolder(VQRDef::RelativeResPath());
}
