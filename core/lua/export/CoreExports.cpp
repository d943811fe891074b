/*
 * Holds the core's list of script exports and the component types that scripts may name. Register
 * fills the type list, hands the extra VQRUtils themes to their export, and then registers
 * kExports. Unregister and Bind work on that same array, so the three cannot drift apart. The
 * order of the array matters, as a class needs its base bound before it.
 */
#include "core/lua/export/CoreExports.h"

#include "core/DontDestroyOnLoad.h"
#include "core/FPSCounter.h"
#include "core/VQRApp.h"
#include "core/lua/LuaAnimationEvent.h"
#include "core/lua/LuaBehaviourEvent.h"
#include "core/lua/LuaManager.h"
#include "core/lua/MonoBehaviourOnDestroy.h"
#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaBindings.h"
#include "core/lua/export/ApplicationExport.h"
#include "core/lua/export/BridgeComponentsExport.h"
#include "core/lua/export/ComponentExport.h"
#include "core/lua/export/DebugExport.h"
#include "core/lua/export/FileUtilsExport.h"
#include "core/lua/export/GameObjectExport.h"
#include "core/lua/export/LineRendererExport.h"
#include "core/lua/export/LuaManagerExport.h"
#include "core/lua/export/PlayerPrefsExport.h"
#include "core/lua/export/RectTransformExport.h"
#include "core/lua/export/TimeExport.h"
#include "core/lua/export/TransformExport.h"
#include "core/lua/export/VQRAppExport.h"
#include "core/lua/export/VQRCoExport.h"
#include "core/lua/export/VQRDefExport.h"
#include "core/lua/export/VQRUtilsCrashlyticsExport.h"
#include "core/lua/export/VQRUtilsExport.h"
#include "core/lua/export/VQRUtilsLangExport.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"

namespace {

// Every object has exactly one transform, and the scene singletons exist once: scripts may find
// them but not add them.
void listComponentTypes() {
    // The string is the name scripts use for the type. The two base classes are find-only: they
    // serve to look up a component through its base, not to create one.
    ComponentTypes::AddFindOnly<engine::Component>("Component");
    ComponentTypes::AddFindOnly<engine::Behaviour>("Behaviour");
    ComponentTypes::AddFindOnly<engine::Transform>("Transform");
    // Unlike the plain Transform above, this one may also be added by scripts.
    ComponentTypes::Add<engine::RectTransform>("RectTransform");
    ComponentTypes::Add<engine::LineRenderer>("LineRenderer");
    ComponentTypes::Add<DontDestroyOnLoad>("DontDestroyOnLoad");
    ComponentTypes::Add<FPSCounter>("FPSCounter");
    // The scene singletons are find-only, so a script cannot create a second one.
    ComponentTypes::AddFindOnly<VQRApp>("VQRApp");
    ComponentTypes::AddFindOnly<LuaManager>("LuaManager");
    // These three names repeat the constants of BridgeComponentsExport as literals, so a rename
    // has to be made in both places.
    ComponentTypes::Add<LuaBehaviourEvent>("LuaBehaviourEvent");
    ComponentTypes::Add<LuaAnimationEvent>("LuaAnimationEvent");
    ComponentTypes::Add<MonoBehaviourOnDestroy>("MonoBehaviourOnDestroy");
}

// Bases before the classes built on them; the host's own class first.
constexpr LuaBindings::Export kExports[] = {
    {LuaManagerExport::kName, &LuaManagerExport::Register},
    {ComponentExport::kName, &ComponentExport::Register},
    {GameObjectExport::kName, &GameObjectExport::Register},
    {TransformExport::kName, &TransformExport::Register},
    {RectTransformExport::kName, &RectTransformExport::Register},
    {LineRendererExport::kName, &LineRendererExport::Register},
    {TimeExport::kName, &TimeExport::Register},
    {ApplicationExport::kName, &ApplicationExport::Register},
    {PlayerPrefsExport::kName, &PlayerPrefsExport::Register},
    {DebugExport::kName, &DebugExport::Register},
    {VQRAppExport::kName, &VQRAppExport::Register},
    {VQRDefExport::kName, &VQRDefExport::Register},
    {VQRUtilsExport::kName, &VQRUtilsExport::Register},
    {VQRCoExport::kName, &VQRCoExport::Register},
    {FileUtilsExport::kName, &FileUtilsExport::Register},
    {BridgeComponentsExport::kLuaBehaviourEvent, &BridgeComponentsExport::RegisterLuaBehaviourEvent},
    {BridgeComponentsExport::kLuaAnimationEvent, &BridgeComponentsExport::RegisterLuaAnimationEvent},
    {BridgeComponentsExport::kMonoBehaviourOnDestroy, &BridgeComponentsExport::RegisterMonoBehaviourOnDestroy},
};

}  // namespace

void CoreExports::Register() {
    listComponentTypes();
    // The themes are handed over before the exports are registered, so they are in place by the
    // time an interpreter runs VQRUtilsExport::Register.
    VQRUtilsExport::Add(VQRUtilsLangExport::kName, &VQRUtilsLangExport::Add);
    VQRUtilsExport::Add(VQRUtilsCrashlyticsExport::kName, &VQRUtilsCrashlyticsExport::Add);
    LuaBindings::Register(kExports);
}

// Takes off only what is in kExports; nothing here undoes the component types or the themes.
void CoreExports::Unregister() { LuaBindings::Unregister(kExports); }

// Neither lists component types nor adds themes, which is why it depends on an earlier Register.
void CoreExports::Bind(lua_State* L) { LuaBindings::Bind(L, kExports); }
