#pragma once
#include <string_view>
#include <vector>

#include "core/lua/bind/ComponentTypeArg.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// Component access by a script-given type, shared by the GameObject, Component and Transform
// exports. `index` is the Lua position of the type argument, for the report when it names no
// component type or one scripts may not add.
class ComponentAccess {
public:
    static engine::Component* Add(engine::GameObject& object, const ComponentTypeArg& type, int index);
    static engine::Component* Get(const engine::GameObject& object, const ComponentTypeArg& type, int index);
    static std::vector<engine::Component*> GetAll(const engine::GameObject& object, const ComponentTypeArg& type, int index);
    // The component of that type on the descendant at `path` below `root`, or null.
    static engine::Component* ByName(const engine::Transform& root, std::string_view path, const ComponentTypeArg& type,
                                     int index);
};
