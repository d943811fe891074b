/*
 * Builds the Lua tables behind an exported class and answers the accesses that scripts make
 * through them. Declare creates the class table and two metatables, SetBase links these to the
 * base's, and Add fills the slot tables with function sets. Later, instance reads run the Lua
 * lookup over the levels, while instance writes and static accesses that miss the class table
 * enter the three C functions. Declare has to come first in each interpreter, because SetBase and
 * Add find the class through its registry entry and throw without it.
 */
#include "core/lua/bind/LuaClassTables.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "core/lua/bind/LuaObject.h"
#include "core/lua/bind/LuaRegistryValue.h"
#include "core/lua/bind/LuaReport.h"
#include "core/lua/bind/LuaRuntime.h"

namespace {

// Only the addresses matter: pushed as light userdata they are keys that no string key of a script
// can equal.
char membersKey, gettersKey, settersKey, baseKey, staticGettersKey, staticSettersKey, levelKey, indexMakerKey;

// The instance lookup, run by the interpreter itself rather than through a C function: each
// class has a level {members, getters, base level}; a name is a member of a level, else the
// value of its getter, else looked up in the base's level.
constexpr const char* kIndexMaker = R"lua(
local rawget, type = rawget, type
return function(level)
    local members = level[1]
    return function(object, key)
        local value = rawget(members, key)
        if value ~= nil then return value end
        local at = level
        repeat
            local getter = rawget(at[2], key)
            if getter ~= nil and type(getter) == "function" then return getter(object) end
            at = at[3]
            if at == nil then return nil end
            value = rawget(at[1], key)
        until value ~= nil
        return value
    end
end
)lua";

// Pushing the key moves every negative index one further down, so -1 has to become -2. Pass real
// stack positions only, since a pseudo-index such as LUA_REGISTRYINDEX would be shifted to another
// one.
void rawgetKey(lua_State* L, int table, char* key) {
    lua_pushlightuserdata(L, key);
    lua_rawget(L, table < 0 ? table - 1 : table);
}

// Pops the value on top of the stack; a negative `table` is counted with that value still there.
// The insert puts the key below the value, the order lua_rawset needs.
void rawsetKey(lua_State* L, int table, char* key) {
    lua_pushlightuserdata(L, key);
    lua_insert(L, -2);
    lua_rawset(L, table < 0 ? table - 1 : table);
}

void setFunction(lua_State* L, const char* name, lua_CFunction function) {
    lua_pushcfunction(L, function);
    lua_setfield(L, -2, name);
}

void setShared(lua_State* L, const char* name, LuaRuntime::Shared which) {
    LuaRuntime::Push(L, which);
    lua_setfield(L, -2, name);
}

// Stack: () -> (metatable) of the class in this interpreter, or a failure.
void pushInstanceMetatable(lua_State* L, const LuaClassInfo& info) {
    // The address of the entry is the registry key, so the same process-wide entry finds a
    // separate metatable in each interpreter.
    lua_pushlightuserdata(L, const_cast<LuaClassInfo*>(&info));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        throw std::runtime_error(fmt::format("class {0} is not exported", LuaClasses::DisplayName(info)));
    }
}

// Stack: () -> (table) for the slot of the class.
void pushSlotTable(lua_State* L, const LuaClassInfo& info, LuaClassTables::Slot slot) {
    using Slot = LuaClassTables::Slot;
    pushInstanceMetatable(L, info);
    if (slot == Slot::StaticGetter || slot == Slot::StaticSetter) {
        rawgetKey(L, -1, &membersKey);
        lua_getmetatable(L, -1);
        rawgetKey(L, -1, slot == Slot::StaticGetter ? &staticGettersKey : &staticSettersKey);
        // The stack is (instance metatable, class table, its metatable, slot table). The slot
        // table overwrites the lowest of them and the pop removes the other two, leaving one
        // value.
        lua_replace(L, -4);
        lua_pop(L, 2);
        return;
    }
    rawgetKey(L, -1, slot == Slot::Member ? &membersKey : slot == Slot::Getter ? &gettersKey : &settersKey);
    lua_replace(L, -2);
}

void pushNewMetatable(lua_State* L, const std::string& name, lua_CFunction index, lua_CFunction newIndex) {
    lua_createtable(L, 0, 8);
    setFunction(L, "__index", index);
    setFunction(L, "__newindex", newIndex);
    lua_pushlstring(L, name.data(), name.size());
    lua_setfield(L, -2, "__name");
}

// Stack: (level) -> (lookup): the instance __index over the level, from a maker built once per
// interpreter and kept in its registry.
void pushInstanceIndex(lua_State* L) {
    PushRegistryValue(L, &indexMakerKey, [](lua_State* L) {
        if (luaL_loadbuffer(L, kIndexMaker, std::strlen(kIndexMaker), "=instance lookup") != 0) {
            const std::string failure = lua_tostring(L, -1);
            lua_pop(L, 2);
            throw std::runtime_error("cannot build the instance lookup: " + failure);
        }
        lua_call(L, 0, 1);
        return true;
    });
    // Moves the maker below the level, so that the call is maker(level) and its result takes the
    // place of both.
    lua_insert(L, -2);
    lua_call(L, 1, 1);
}

// Stack: (class table) -> (class table, metatable) of its instances.
void pushNewInstanceMetatable(lua_State* L, const std::string& name) {
    lua_createtable(L, 0, 8);
    setFunction(L, "__newindex", &LuaClassTables::NewIndexInstance);
    lua_pushlstring(L, name.data(), name.size());
    lua_setfield(L, -2, "__name");
    // The members table is the class table itself, not a copy, so a function added to the class
    // later is at once a method of its instances.
    lua_pushvalue(L, -2);
    rawsetKey(L, -2, &membersKey);
    lua_newtable(L);
    rawsetKey(L, -2, &gettersKey);
    lua_newtable(L);
    rawsetKey(L, -2, &settersKey);
    // The level is {class table, getters}. Index 3 stays nil until SetBase fills it, and that nil
    // ends the lookup for a class without a base.
    lua_createtable(L, 3, 0);
    lua_pushvalue(L, -3);
    lua_rawseti(L, -2, 1);
    rawgetKey(L, -2, &gettersKey);
    lua_rawseti(L, -2, 2);
    // The metatable and the lookup closure share this one level table. That is why SetBase can
    // write index 3 later and still reach a closure that already exists.
    lua_pushvalue(L, -1);
    rawsetKey(L, -3, &levelKey);
    pushInstanceIndex(L);
    lua_setfield(L, -2, "__index");
}

// Walks a chain of metatables linked by baseKey, looking for `key` in the table under `slotKey`.
// Stack: (..., mt) -> (..., value) when found (returns true), (...) otherwise.
bool findInChain(lua_State* L, int key, char* slotKey) {
    // `key` must be an absolute index because the walk pushes values above it. Each round replaces
    // the metatable with its base's; after the last one baseKey yields nil, which ends the loop
    // and is popped below.
    while (lua_istable(L, -1)) {
        rawgetKey(L, -1, slotKey);
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, key);
            lua_rawget(L, -2);
            if (!lua_isnil(L, -1)) {
                lua_replace(L, -3);
                lua_pop(L, 1);
                return true;
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        rawgetKey(L, -1, &baseKey);
        lua_replace(L, -2);
    }
    lua_pop(L, 1);
    return false;
}

std::string classNameOf(lua_State* L, int metatable) {
    lua_getfield(L, metatable, "__name");
    std::string name = lua_isstring(L, -1) ? lua_tostring(L, -1) : "object";
    lua_pop(L, 1);
    return name;
}

std::string keyText(lua_State* L, int key) {
    // A key that is not a string is shown by its type, so 5 gives "number". This also avoids
    // lua_tostring on a number, which would convert the stack value in place.
    return lua_type(L, key) == LUA_TSTRING ? lua_tostring(L, key) : std::string(luaL_typename(L, key));
}

}  // namespace

void LuaClassTables::PushPath(lua_State* L, const std::string& path) {
    // One table stays on the stack between rounds: the globals first, then the table of each
    // segment. For "ResManager.Pool" that is globals, ResManager, Pool. Access is raw, so a nested
    // name is not picked up from a base class through __index.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    size_t start = 0;
    // The comparison includes equality so that an empty path or a trailing dot is rejected. In
    // "A." the dot is at 1, start becomes 2, which equals the size, and the empty segment throws.
    while (start <= path.size()) {
        const size_t dot = path.find('.', start);
        const std::string segment = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (segment.empty()) {
            lua_pop(L, 1);
            throw std::runtime_error(fmt::format("'{0}' is not a valid name", path));
        }
        lua_pushlstring(L, segment.data(), segment.size());
        lua_rawget(L, -2);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushlstring(L, segment.data(), segment.size());
            lua_pushvalue(L, -2);
            // The stack is (owner, new table, segment, new table), so -4 is the owner. The first
            // copy of the new table remains for the next round.
            lua_rawset(L, -4);
        } else if (!lua_istable(L, -1)) {
            const std::string type = luaL_typename(L, -1);
            lua_pop(L, 2);
            throw std::runtime_error(fmt::format("'{0}' is taken by a {1} value", path, type));
        }
        lua_replace(L, -2);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
}

namespace {

// A class declared again in the same interpreter (an export assembled from several files) keeps
// what it has; only a first declaration builds its tables.
bool declaredHere(lua_State* L, const LuaClassInfo& info) {
    lua_pushlightuserdata(L, const_cast<LuaClassInfo*>(&info));
    lua_rawget(L, LUA_REGISTRYINDEX);
    bool same = false;
    if (lua_istable(L, -1)) {
        rawgetKey(L, -1, &membersKey);
        // Index -3 is the table PushPath left below the two values pushed here. If a script has
        // put another table under the name, the comparison fails and the class is built anew
        // around that table.
        same = lua_rawequal(L, -1, -3) != 0;
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return same;
}

}  // namespace

void LuaClassTables::Declare(lua_State* L, LuaClassInfo& info, const std::string& name, bool engineObject) {
    PushPath(L, name);
    // The name belongs to the process but the tables to one interpreter. A second interpreter
    // therefore finds the name already set, yet no metatable in its registry, and goes on to build
    // its own.
    if (info.name == name && declaredHere(L, info)) {
        lua_pop(L, 1);
        return;
    }
    info.name = name;
    info.engineObject = engineObject;
    // A fresh declaration forgets the base, so SetBase has to be called again after it.
    info.base = nullptr;
    info.toBase = nullptr;

    pushNewInstanceMetatable(L, name);
    setShared(L, "__gc", LuaRuntime::Shared::Collect);
    setShared(L, "__eq", LuaRuntime::Shared::Equal);
    setShared(L, "__tostring", LuaRuntime::Shared::ToString);
    lua_pushlightuserdata(L, &info);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_pop(L, 1);

    // The class table gets a metatable of its own, apart from that of the instances. Lua consults
    // it only for keys the class table does not hold.
    pushNewMetatable(L, name, &IndexStatic, &NewIndexStatic);
    lua_newtable(L);
    rawsetKey(L, -2, &staticGettersKey);
    lua_newtable(L);
    rawsetKey(L, -2, &staticSettersKey);
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
}

void LuaClassTables::SetBase(lua_State* L, LuaClassInfo& info, const LuaClassInfo& base, void* (*toBase)(void*)) {
    pushInstanceMetatable(L, info);
    // Both metatables are fetched before anything is changed. If the base is not exported, the one
    // already pushed is popped, so the stack and the class are left as they were.
    try {
        pushInstanceMetatable(L, base);
    } catch (...) {
        lua_pop(L, 1);
        throw;
    }
    info.base = &base;
    info.toBase = toBase;
    // The first -2 is the class's metatable; after that push, the second is the base's. The base's
    // level thus lands at index 3 of the class's level, which extends instance reads.
    rawgetKey(L, -2, &levelKey);
    rawgetKey(L, -2, &levelKey);
    lua_rawseti(L, -2, 3);
    lua_pop(L, 1);
    // Links the instance metatables, the chain that findInChain follows for writes.
    lua_pushvalue(L, -1);
    rawsetKey(L, -3, &baseKey);
    rawgetKey(L, -1, &membersKey);
    rawgetKey(L, -3, &membersKey);
    // On the class table's metatable, baseKey holds the base's class table rather than a
    // metatable, and IndexStatic relies on that difference.
    lua_getmetatable(L, -1);
    lua_pushvalue(L, -3);
    rawsetKey(L, -2, &baseKey);
    lua_pop(L, 5);
}

void LuaClassTables::Add(lua_State* L, const LuaClassInfo& info, Slot slot, const std::string& name, LuaOverload overload) {
    pushSlotTable(L, info, slot);
    const std::string qualified = info.name + "." + name;
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, -2);
    const LuaFunctionSet* set = LuaFunctionSet::From(L, -1);
    // A set with another qualified name, such as a function a script copied from a different
    // class, is replaced instead of extended, so that the other class does not gain this overload.
    if (set != nullptr && set->name() == qualified) {
        // This pushes a new closure, which has to be stored over the old one because its entry
        // point may differ.
        LuaFunctionSet::AddOverload(L, -1, std::move(overload));
        lua_pushlstring(L, name.data(), name.size());
        lua_insert(L, -2);
        lua_rawset(L, -4);
        lua_pop(L, 2);
        return;
    }
    lua_pop(L, 1);
    auto made = std::make_unique<LuaFunctionSet>(qualified);
    made->Add(std::move(overload));
    lua_pushlstring(L, name.data(), name.size());
    LuaFunctionSet::Push(L, std::move(made));
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void LuaClassTables::PushClassTable(lua_State* L, const LuaClassInfo& info) {
    pushInstanceMetatable(L, info);
    rawgetKey(L, -1, &membersKey);
    lua_replace(L, -2);
}

// (object, key, value) -> (): a property setter, or a reported error.
int LuaClassTables::NewIndexInstance(lua_State* L) {
    lua_settop(L, 3);
    if (!lua_getmetatable(L, 1)) return 0;
    const std::string className = classNameOf(L, 4);
    // findInChain consumes the metatable it is given, so it gets a copy and index 4 remains for
    // the getter search.
    lua_pushvalue(L, 4);
    if (findInChain(L, 2, &settersKey)) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 3);
        lua_call(L, 2, 0);
        return 0;
    }
    lua_pushvalue(L, 4);
    // A getter anywhere in the chain without a matching setter means read-only; no getter means
    // the name is unknown. The value is not stored in either case.
    const bool readOnly = findInChain(L, 2, &gettersKey);
    LuaReport::Error(L, readOnly ? fmt::format("property '{0}' of {1} is read-only", keyText(L, 2), className)
                                 : fmt::format("{1} has no field or property '{0}'", keyText(L, 2), className));
    return 0;
}

// (class table, key) -> (value): static properties, then the base class's table.
int LuaClassTables::IndexStatic(lua_State* L) {
    lua_settop(L, 2);
    lua_pushvalue(L, 1);
    // Index 3 holds the class table being searched and index 4 its metatable. The order is the
    // class's static getters, the base's table, the base's static getters, and so on; the class's
    // own table was already missed before Lua called this.
    for (int table = 3; lua_istable(L, table);) {
        if (!lua_getmetatable(L, table)) return 0;
        const int meta = table + 1;
        rawgetKey(L, meta, &staticGettersKey);
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, 2);
            lua_rawget(L, -2);
            if (lua_isfunction(L, -1)) {
                lua_call(L, 0, 1);
                return 1;
            }
        }
        // Drops whatever the getter search left, one value or two, so the base table is pushed at
        // a known place.
        lua_settop(L, meta);
        rawgetKey(L, meta, &baseKey);
        if (!lua_istable(L, -1)) return 0;
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (!lua_isnil(L, -1)) return 1;
        lua_pop(L, 1);
        lua_replace(L, table);
        lua_settop(L, table);
    }
    return 0;
}

// (class table, key, value) -> (): a static setter; other names are stored in the table, so
// scripts can extend exported classes.
int LuaClassTables::NewIndexStatic(lua_State* L) {
    lua_settop(L, 3);
    if (!lua_getmetatable(L, 1)) return 0;
    rawgetKey(L, 4, &staticSettersKey);
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (lua_isfunction(L, -1)) {
            lua_pushvalue(L, 3);
            lua_call(L, 1, 0);
            return 0;
        }
    }
    lua_settop(L, 4);
    rawgetKey(L, 4, &staticGettersKey);
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    if (lua_isfunction(L, -1)) {
        LuaReport::Error(L, fmt::format("property '{0}' of {1} is read-only", keyText(L, 2), classNameOf(L, 4)));
        return 0;
    }
    // Leaves key and value on top for lua_rawset, which also keeps the write from entering this
    // function again. As the class table is the members table too, a function stored here becomes
    // a method of instances.
    lua_settop(L, 3);
    lua_rawset(L, 1);
    return 0;
}
