/*
 * Connects the resource subsystem to the script host, the start-up hooks and the template system.
 * The hooks only hold calls that the core makes later, so filling them resets, reloads and checks
 * nothing yet.
 */
#include "app/SubsystemWiring.h"

#include "app/ScriptResolver.h"
#include "core/lua/LuaFileLookup.h"
#include "resources/MulSpriteAtlas.h"
#include "resources/ResModule.h"
#include "resources/ShaderCache.h"
#include "resources/binders/SelfLoadingWidgets.h"
#include "resources/downloads/LazyDownloadMarkers.h"
#include "resources/loaders/AssetBundleLoader.h"
#include "resources/lua/ResourcesExports.h"
#include "resources/scenes/SceneTemplates.h"
#include "resources/scenes/SceneUtils.h"
#include "resources/upgrade/PackageUpgrade.h"

void WireResources(StartupHooks& hooks) {
    ResourcesExports::Register();
    // The Lua host finds script files through this function, so it must be in place before the
    // first script is looked up.
    LuaFileLookup::SetResolver(&ResolveScript);
    hooks.resModuleReset = &ResModule::Reset;
    hooks.resModuleRun = &ResModule::Run;
    hooks.sceneUtilsReset = &SceneUtils::Reset;
    hooks.shaderCacheInitialize = &ShaderCache::Initialize;
    hooks.reloadManifest = [] { AssetBundleLoader::ReloadManifest(); };
    hooks.checkPkgUpdate = [] { PackageUpgrade::CheckPkgUpdate(); };
    hooks.setLazyDownload = [](const std::string& version, const nlohmann::ordered_json& entry) {
        LazyDownloadMarkers::SetLazyDownload(version, entry);
    };
    // Templates in bundles may carry these components.
    MulSpriteAtlas::RegisterTemplateFields();
    // These registrations must come before a bundle template that carries such components is
    // instantiated.
    RegisterSelfLoadingWidgets();
    RegisterSceneComponents();
}
