/*
 * Exports the three root classes as a chain, each one declared before the class that names it as
 * its base.
 */
#include "core/lua/bind/LuaBaseTypes.h"

#include "core/lua/bind/LuaClass.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

using engine::Behaviour;
using engine::Component;
using engine::Object;

void LuaBaseTypes::Register(lua_State* L) {
    LuaClass<Object>(L, "Object")
        .Property("name", &Object::name, &Object::setName)
        .Method("GetInstanceID", &Object::GetInstanceID)
        .Static("Destroy", [](Object* object) { Object::Destroy(object); });
    // These properties are given a getter but no setter, so the export offers scripts no way to
    // assign gameObject, transform or tag.
    LuaClass<Component>(L, "Component")
        .Base<Object>()
        .Property("gameObject", &Component::gameObject)
        .Property("transform", &Component::transform)
        .Property("tag", &Component::tag)
        .Method("CompareTag", &Component::CompareTag);
    LuaClass<Behaviour>(L, "Behaviour")
        .Base<Component>()
        .Property("enabled", &Behaviour::enabled, &Behaviour::setEnabled)
        .Property("isActiveAndEnabled", &Behaviour::isActiveAndEnabled);
}
