#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include <lua.hpp>

#include "core/lua/bind/LuaClassInfo.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

// The full userdata behind every object a script holds. An engine object is held weakly (it
// reads as destroyed once the world destroys it); any other exported object is shared with the
// C++ side. `cls` is the exported class the userdata answers to.
struct LuaObjectBox {
    static constexpr std::uint64_t kMagic = 0x5651524f424a4543ull;

    std::uint64_t magic = kMagic;
    const LuaClassInfo* cls = nullptr;
    engine::Ref<engine::Object> object;
    std::shared_ptr<void> shared;
};

class LuaObjects {
public:
    // The box at `index`, or null for any other value (foreign userdata included).
    static LuaObjectBox* BoxAt(lua_State* L, int index);

    // Pushes nil for null and for destroyed objects. The userdata answers to the most derived
    // exported class this interpreter knows; one object is always the same userdata while any
    // script holds it.
    static void PushEngine(lua_State* L, engine::Object* object, const LuaClassInfo& staticClass);
    static void PushShared(lua_State* L, std::shared_ptr<void> object, const LuaClassInfo& staticClass);

    // Whether the value can stand for a `target`; a destroyed engine object still matches, so
    // that using it is reported as destroyed rather than as the wrong type.
    static bool Matches(lua_State* L, int index, const LuaClassInfo& target);
    // The shared object as a pointer to `target`, or null.
    static void* SharedAt(lua_State* L, int index, const LuaClassInfo& target);
    // "the object of type X has been destroyed" when the value is a destroyed engine object.
    static std::string DestroyedProblem(lua_State* L, int index);

    // The metatable of a class in this interpreter, walking up to the nearest exported base.
    // Stack: () -> (metatable) and true, or () and false.
    static bool PushMetatable(lua_State* L, const LuaClassInfo* cls, const LuaClassInfo** found);

    // Shared metamethods, installed once per interpreter by LuaRuntime.
    static int Collect(lua_State* L);
    static int Equal(lua_State* L);
    static int ToString(lua_State* L);
};

template <class T>
concept LuaEngineObject = std::is_base_of_v<engine::Object, T>;

// Pointer to T from the box, for engine objects.
template <LuaEngineObject T>
T* LuaEngineCast(engine::Object* object, const LuaObjectBox& box) {
    if (object == nullptr) return nullptr;
    if (box.cls != nullptr && box.cls->IsA(&LuaClasses::Of<T>())) return static_cast<T*>(object);
    return dynamic_cast<T*>(object);
}
