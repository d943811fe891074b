/*
 * Looks up the script's type argument with Require, then calls the function stored for that type.
 * A bad type therefore throws before the object is touched.
 */
#include "core/lua/bind/ComponentAccess.h"

#include <fmt/format.h>

#include "core/lua/bind/LuaFunctionSet.h"

using engine::Component;
using engine::GameObject;

Component* ComponentAccess::Add(GameObject& object, const ComponentTypeArg& type, int index) {
    const ComponentType& found = type.Require(index);
    if (!found.add) throw LuaArgumentError(index, fmt::format("{0} cannot be added from a script", found.name));
    return found.add(object);
}

Component* ComponentAccess::Get(const GameObject& object, const ComponentTypeArg& type, int index) {
    return type.Require(index).find(object);
}

std::vector<Component*> ComponentAccess::GetAll(const GameObject& object, const ComponentTypeArg& type, int index) {
    return type.Require(index).findAll(object);
}

Component* ComponentAccess::ByName(const engine::Transform& root, std::string_view path, const ComponentTypeArg& type,
                                   int index) {
    // The type is checked before the path, so a wrong type is reported even where the path leads
    // nowhere; a missing node alone just gives null.
    const ComponentType& found = type.Require(index);
    const engine::Transform* node = root.Find(path);
    return node != nullptr ? found.find(*node->gameObject()) : nullptr;
}
