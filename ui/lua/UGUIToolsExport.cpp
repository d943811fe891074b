#include "ui/lua/UGUIToolsExport.h"

#include <string>

#include "core/lua/bind/LuaClass.h"
#include "engine/templates/GameObjectTemplate.h"
#include "ui/UGUITools.h"

namespace {

using engine::GameObject;

// A template asset is copied from its root object.
const GameObject* rootOf(const std::shared_ptr<engine::GameObjectTemplate>& asset) { return asset ? asset->root() : nullptr; }

}  // namespace

void UGUIToolsExport::Register(lua_State* L) {
    using T = UGUITools;
    LuaClass<T>(L, kName)
        .Static("AddChild", [](GameObject* parent, GameObject* original) { return T::AddChild(parent, original); })
        .Static("AddChild", [](GameObject* parent, const std::shared_ptr<engine::GameObjectTemplate>& asset) {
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
        .Static("ToggleGraphicRaycaster", &T::ToggleGraphicRaycaster);
}
