#include "app/StartupWiring.h"

#include "core/StartupHooks.h"
#include "core/VQRBeakpad.h"
#include "core/VQRDef.h"
#include "core/lua/LuaManager.h"
#include "core/lua/bind/LuaBindings.h"
#include "core/lua/export/BridgeComponentsExport.h"
#include "core/lua/export/CoreExports.h"
#include "engine/package/PackageReader.h"
#include "engine/templates/KitComponents.h"
#include "net/HttpRequest.h"
#include "net/lua/HttpRequestExport.h"
#include "net/lua/SocketConnectionExport.h"
#include "resources/MulSpriteAtlas.h"
#include "resources/ResModule.h"
#include "resources/ShaderCache.h"
#include "resources/binders/SelfLoadingWidgets.h"
#include "resources/downloads/LazyDownloadMarkers.h"
#include "resources/loaders/AssetBundleLoader.h"
#include "resources/lua/ResourcesExports.h"
#include "resources/upgrade/PackageUpgrade.h"

void WireStartupHooks() {
    StartupHooks& hooks = StartupHooks::Get();
    hooks = StartupHooks{};
    CoreExports::Register();
    BridgeComponentsExport::Register();
    ResourcesExports::Register();
    LuaBindings::Register(SocketConnectionExport::kName, &SocketConnectionExport::Register);
    LuaBindings::Register(HttpRequestExport::kName, &HttpRequestExport::Register);
    hooks.crashHandlerSetup = &VQRBeakpad::Setup;
    hooks.resModuleReset = &ResModule::Reset;
    hooks.resModuleRun = &ResModule::Run;
    hooks.httpRequestReset = &HttpRequest::Reset;
    hooks.shaderCacheInitialize = &ShaderCache::Initialize;
    hooks.reloadManifest = [] { AssetBundleLoader::ReloadManifest(); };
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
    // Templates in bundles may carry these components.
    engine::RegisterKitComponents();
    MulSpriteAtlas::RegisterTemplateFields();
    RegisterSelfLoadingWidgets();
    // Scripts in the package live in the resource tree of the platform the client runs as.
    engine::PackageReader::Instance().SetScriptFolder(VQRDef::RelativeResPath());
}
