/*
 * Turns C++ objects into Lua userdata and reads them back. The push functions find a metatable
 * along the class chain, then pushBox reuses the userdata cached for the object or builds and
 * caches a new one. Readers go through BoxAt, which tells these boxes from other userdata before
 * trusting their fields. Engine objects are cached by instance id as a number and shared ones by
 * address as light userdata, so the two kinds of key cannot collide in the one cache.
 */
#include "core/lua/bind/LuaObject.h"

#include <new>
#include <typeindex>

#include <fmt/format.h>

#include "core/lua/bind/LuaReport.h"
#include "core/lua/bind/LuaRuntime.h"

namespace {

// Stack: (cache, mt) -> (userdata); the box is new, or the cached one when it answers to `cls`.
void pushBox(lua_State* L, const LuaClassInfo* cls, auto cacheKey, auto fill) {
    cacheKey(L);
    lua_rawget(L, -3);
    // An object first pushed under a base class has a cached box that does not answer to a derived
    // `cls`; a new box is then made and takes over the cache entry.
    if (LuaObjectBox* cached = LuaObjects::BoxAt(L, -1); cached != nullptr && cached->cls->IsA(cls)) {
        // The stack is (cache, mt, box) here: the box overwrites the cache, and the pop drops the
        // metatable.
        lua_replace(L, -3);
        lua_pop(L, 1);
        return;
    }
    lua_pop(L, 1);
    // Lua owns this memory and knows no destructors, so Collect has to run the box's destructor by
    // hand.
    auto* box = new (lua_newuserdata(L, sizeof(LuaObjectBox))) LuaObjectBox{};
    box->cls = cls;
    fill(*box);
    // The metatable is attached only once the box is filled, so no metamethod can meet a
    // half-built one.
    lua_insert(L, -2);
    lua_setmetatable(L, -2);
    cacheKey(L);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_replace(L, -2);
}

void reportUnpushable(lua_State* L, const LuaClassInfo& cls) {
    LuaReport::Error(L, fmt::format("cannot push a value of type {0}: its class is not exported",
                                    LuaClasses::DisplayName(cls)));
    lua_pushnil(L);
}

}  // namespace

LuaObjectBox* LuaObjects::BoxAt(lua_State* L, int index) {
    // The size is compared before `magic` is read, so a smaller foreign userdata is not read past
    // its end. Light userdata has another type and stops here as well.
    if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) != sizeof(LuaObjectBox)) return nullptr;
    auto* box = static_cast<LuaObjectBox*>(lua_touserdata(L, index));
    return box->magic == LuaObjectBox::kMagic ? box : nullptr;
}

bool LuaObjects::PushMetatable(lua_State* L, const LuaClassInfo* cls, const LuaClassInfo** found) {
    // Metatables are stored in the registry under the address of their class info. If C has none
    // but its base B has, the nil found for C is popped, B's table stays on the stack and `found`
    // becomes B.
    for (const LuaClassInfo* at = cls; at != nullptr; at = at->base) {
        lua_pushlightuserdata(L, const_cast<LuaClassInfo*>(at));
        lua_rawget(L, LUA_REGISTRYINDEX);
        if (lua_istable(L, -1)) {
            *found = at;
            return true;
        }
        lua_pop(L, 1);
    }
    return false;
}

void LuaObjects::PushEngine(lua_State* L, engine::Object* object, const LuaClassInfo& staticClass) {
    // Must come before typeid, which reads the object itself.
    if (!engine::IsAlive(object)) {
        lua_pushnil(L);
        return;
    }
    const LuaClassInfo* dynamicClass = LuaClasses::FindExported(std::type_index(typeid(*object)));
    const LuaClassInfo* cls = nullptr;
    LuaRuntime::PushObjectCache(L);
    // Tries the run-time class, then the declared one, then the engine's root class. A failed
    // attempt pushes nothing, so only the cache is left to pop when all three fail.
    if (!(dynamicClass != nullptr && PushMetatable(L, dynamicClass, &cls)) && !PushMetatable(L, &staticClass, &cls) &&
        !PushMetatable(L, &LuaClasses::Of<engine::Object>(), &cls)) {
        lua_pop(L, 1);
        reportUnpushable(L, staticClass);
        return;
    }
    const double id = object->GetInstanceID();
    pushBox(L, cls, [id](lua_State* S) { lua_pushnumber(S, id); },
            [object](LuaObjectBox& box) { box.object = engine::Ref<engine::Object>(object); });
}

void LuaObjects::PushShared(lua_State* L, std::shared_ptr<void> object, const LuaClassInfo& staticClass) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    const LuaClassInfo* cls = nullptr;
    LuaRuntime::PushObjectCache(L);
    if (!PushMetatable(L, &staticClass, &cls)) {
        lua_pop(L, 1);
        reportUnpushable(L, staticClass);
        return;
    }
    void* pointer = object.get();
    // A base may lie at another address inside the object, so the pointer is converted one class
    // at a time up to the one found. With C declared and its base B found, one step is taken; with
    // C itself found, none.
    for (const LuaClassInfo* at = &staticClass; at != cls; at = at->base) pointer = at->toBase(pointer);
    // The aliasing constructor shares ownership of the original object while get() returns the
    // converted pointer, which is also the cache key.
    pushBox(L, cls, [pointer](lua_State* S) { lua_pushlightuserdata(S, pointer); },
            [&object, pointer](LuaObjectBox& box) { box.shared = std::shared_ptr<void>(std::move(object), pointer); });
}

bool LuaObjects::Matches(lua_State* L, int index, const LuaClassInfo& target) {
    const LuaObjectBox* box = BoxAt(L, index);
    return box != nullptr && box->shared != nullptr && box->cls->IsA(&target);
}

void* LuaObjects::SharedAt(lua_State* L, int index, const LuaClassInfo& target) {
    const LuaObjectBox* box = BoxAt(L, index);
    if (box == nullptr || box->shared == nullptr) return nullptr;
    void* pointer = box->shared.get();
    // Climbs from the box's class to the target, converting at each step. Running out of bases, or
    // a step without a conversion, gives null rather than a pointer of the wrong type.
    for (const LuaClassInfo* at = box->cls; at != &target; at = at->base) {
        if (at == nullptr || at->toBase == nullptr) return nullptr;
        pointer = at->toBase(pointer);
    }
    return pointer;
}

std::string LuaObjects::DestroyedProblem(lua_State* L, int index) {
    const LuaObjectBox* box = BoxAt(L, index);
    // An empty string means there is nothing to report: no box, not an engine class, or an object
    // still alive.
    if (box == nullptr || !box->cls->engineObject || box->object) return {};
    return fmt::format("the object of type {0} has been destroyed", LuaClasses::DisplayName(*box->cls));
}

int LuaObjects::Collect(lua_State* L) {
    if (LuaObjectBox* box = BoxAt(L, 1)) {
        box->~LuaObjectBox();
        // BoxAt refuses the box from now on, so a second call does not destroy it again.
        box->magic = 0;
    }
    return 0;
}

int LuaObjects::Equal(lua_State* L) {
    const LuaObjectBox* a = BoxAt(L, 1);
    const LuaObjectBox* b = BoxAt(L, 2);
    bool same = false;
    // One object can have two boxes once pushBox has replaced a cached one, so what they hold is
    // compared and not the userdata.
    if (a != nullptr && b != nullptr) same = a->shared ? a->shared.get() == b->shared.get() : a->object == b->object;
    lua_pushboolean(L, same);
    return 1;
}

int LuaObjects::ToString(lua_State* L) {
    const LuaObjectBox* box = BoxAt(L, 1);
    if (box == nullptr) {
        lua_pushstring(L, "userdata");
    } else if (const engine::Object* object = box->object.get()) {
        lua_pushfstring(L, "%s: %s", box->cls->name.c_str(), object->name().c_str());
    } else if (box->shared) {
        lua_pushfstring(L, "%s: %p", box->cls->name.c_str(), box->shared.get());
    } else {
        // PushShared never boxes a null pointer, so this form is left to engine objects whose Ref
        // no longer resolves.
        lua_pushfstring(L, "%s (destroyed)", box->cls->name.c_str());
    }
    return 1;
}
