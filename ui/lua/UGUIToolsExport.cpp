/*
 * Makes the static UI helpers of UGUITools callable from Lua, along with the lip-sync types some
 * of them work with. AddChild is the involved part: eight overloads under one name let a script
 * pass an object, a template asset or a name, and template forms are reduced to the asset's root
 * object first. Register binds the tools and then the lip-sync classes. UGUITools is bound through
 * static functions alone and is not entered as a component type.
 */
#include "ui/lua/UGUIToolsExport.h"

#include <string>

#include "core/lua/bind/ComponentTypes.h"
#include "core/lua/bind/LuaClass.h"
#include "engine/animation/LipSync.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/templates/GameObjectTemplate.h"
#include "ui/UGUITools.h"

namespace {

using engine::GameObject;

// A template asset is copied from its root object.
const GameObject* rootOf(const std::shared_ptr<engine::GameObjectTemplate>& asset) { return asset ? asset->root() : nullptr; }

// The lip-sync component's own types, as the helpers above take and give them.
void registerLipSync(lua_State* L) {
    // SkinnedMeshRenderer adds no members of its own here, just its name and its Renderer base.
    LuaClass<engine::SkinnedMeshRenderer>(L, "SkinnedMeshRenderer").Base<engine::Renderer>();
    // Reading visemes returns a copy of the list, so adding or removing an entry takes effect only
    // when the list is assigned back. The setter takes its list by value and moves it into the
    // component, replacing the old one.
    LuaClass<engine::LipSync>(L, "LipSync")
        .Base<engine::Behaviour>()
        .Property("visemes", [](engine::LipSync& l) { return l.visemes; },
                  [](engine::LipSync& l, std::vector<UGUITools::Expression> v) { l.visemes = std::move(v); });
    LuaClass<engine::LipSyncExpression>(L, "LipSyncExpression")
        .Field("name", &engine::LipSyncExpression::name)
        .Field("firstComponent", &engine::LipSyncExpression::firstComponent)
        .Field("triggerTime", &engine::LipSyncExpression::triggerTime)
        .Field("inspectorFoldout", &engine::LipSyncExpression::inspectorFoldout);
    // renderer has no setter and unwraps a handle, so scripts can read it but not redirect it. The
    // index, limits and fraction are plain writable fields, with no range check at this point.
    LuaClass<engine::LipSyncController>(L, "LipSyncController")
        .Property("renderer", [](engine::LipSyncController& c) { return c.renderer.get(); })
        .Field("blendShapeIndex", &engine::LipSyncController::blendShapeIndex)
        .Field("minimum", &engine::LipSyncController::minimum)
        .Field("maximum", &engine::LipSyncController::maximum)
        .Field("fraction", &engine::LipSyncController::fraction);
}

}  // namespace

void UGUIToolsExport::Register(lua_State* L) {
    using T = UGUITools;
    // The overloads differ by argument count and by the type of the second argument. Objects and
    // templates take an optional index and then a layer, as in AddChild(parent, original, 2, 5)
    // for index 2 and layer 5. With a name, the third argument is the undo flag and not an index.
    // A new form has to remain distinguishable by those same arguments.
    LuaClass<T>(L, kName)
        .Static("AddChild", [](GameObject* parent, GameObject* original) { return T::AddChild(parent, original); })
        .Static("AddChild", [](GameObject* parent, const std::shared_ptr<engine::GameObjectTemplate>& asset) {
            // An empty asset gives a null root, so T::AddChild receives a null original here and
            // in the other template forms.
            return T::AddChild(parent, rootOf(asset));
        })
        .Static("AddChild", [](GameObject* parent, const std::string& name) { return T::AddChild(parent, name); })
        .Static("AddChild", [](GameObject* parent, GameObject* original, int index) { return T::AddChild(parent, original, index); })
        .Static("AddChild", [](GameObject* parent, const std::shared_ptr<engine::GameObjectTemplate>& asset, int index) {
            return T::AddChild(parent, rootOf(asset), index);
        })
        .Static("AddChild", [](GameObject* parent, const std::string& name, bool undo) { return T::AddChild(parent, name, undo); })
        .Static("AddChild", [](GameObject* parent, GameObject* original, int index, int layer) {
            return T::AddChild(parent, original, index, layer);
        })
        .Static("AddChild", [](GameObject* parent, const std::shared_ptr<engine::GameObjectTemplate>& asset, int index, int layer) {
            return T::AddChild(parent, rootOf(asset), index, layer);
        })
        .Static("DestroyChildren", &T::DestroyChildren)
        .Static("DestroyImmediate", &T::DestroyImmediate)
        .Static("ForceRebuildLayoutImmediate", &T::ForceRebuildLayoutImmediate)
        .Static("ApplyChildrenMask2D", &T::ApplyChildrenMask2D)
        .Static("CancelChildrenMask2D", &T::CancelChildrenMask2D)
        .Static("ToggleGraphicRaycaster", &T::ToggleGraphicRaycaster)
        .Static("AddNewLipSyncViseme", &T::AddNewLipSyncViseme)
        .Static("CreateLipSyncVisemeNotFirst", &T::CreateLipSyncVisemeNotFirst)
        .Static("GetBlendShapeIndex", &T::GetBlendShapeIndex)
        .Static("LipSyncSetViseme", &T::LipSyncSetViseme)
        .Static("LipSyncNewComponentController", &T::LipSyncNewComponentController);
    // The types come after the helpers that use them; both are in place once Register returns.
    registerLipSync(L);
}

// Just the two types bound with an engine base are entered. Expressions and controllers are plain
// objects reached through a LipSync or the helpers.
void UGUIToolsExport::ListComponentTypes() {
    ComponentTypes::Add<engine::SkinnedMeshRenderer>("SkinnedMeshRenderer");
    ComponentTypes::Add<engine::LipSync>("LipSync");
}
