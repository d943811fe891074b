/*
 * Describes KeyboardWrapper to a Lua state in one LuaClass chain, with the current instance and
 * Open on the class and the state and editing calls on the instance.
 */
#include "platform/lua/KeyboardWrapperExport.h"

#include <string>

#include "core/lua/bind/LuaClass.h"
#include "platform/keyboard/KeyboardWrapper.h"

void KeyboardWrapperExport::Register(lua_State* L) {
    using K = KeyboardWrapper;
    // Instance calls K::Instance() on each read, so no pointer is stored at registration.
    // LuaDefaults holds the values for the arguments a script leaves out of Open.
    LuaClass<K>(L, kName)
        .StaticProperty("Instance", [] { return K::Instance(); })
        .Static("Open", &K::Open, LuaDefaults(false, std::string()))
        .Property("active", &K::active, &K::setActive)
        .Property("done", &K::done, &K::setDone)
        .Property("text", &K::text, &K::setText)
        .Property("visible", &K::visible, &K::setVisible)
        .Property("wasCanceled", &K::wasCanceled)
        .Property("isComposing", [](K& k) { return k.isComposing(); })
        .Property("composingLen", &K::composingLen)
        .Property("isComposingBeforeInput", &K::isComposingBeforeInput)
        .Property("leftMoveLen", &K::leftMoveLen)
        .Method("commitText", &K::commitText)
        .Method("ComposingTextEvent", &K::ComposingTextEvent)
        .Method("FinishComposingTextEvent", &K::FinishComposingTextEvent)
        .Method("DeleteSurroundingText", &K::DeleteSurroundingText)
        .Method("Reset", &K::Reset);
}
