#include "core/lua/bind/LuaBaseTypes.h"

#include "core/lua/bind/LuaClass.h"
#include "engine/Behaviour.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"

using engine::Behaviour;
using engine::Component;
using engine::Object;

void LuaBaseTypes::Register(lua_State* L) {
    LuaClass<Object>(L, "Object")
        .Property("name", &Object::name, &Object::setName)
        .Method("GetInstanceID", &Object::GetInstanceID)
        .Static("Destroy", [](Object* object) { Object::Destroy(object); });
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
