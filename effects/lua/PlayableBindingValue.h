#pragma once
#include <string>

#include <lua.hpp>

#include "core/lua/bind/LuaValue.h"
#include "engine/bundle/RenderAssets.h"

// An output binding reaches the scripts as {streamName = ..., sourceObject = track}; the empty
// binding has an empty name and no track.
template <>
struct LuaValue<engine::PlayableBinding> {
    static std::string Name() { return "PlayableBinding"; }
    static void Push(lua_State* L, const engine::PlayableBinding& binding) {
        lua_createtable(L, 0, 2);
        lua_pushlstring(L, binding.streamName.data(), binding.streamName.size());
        lua_setfield(L, -2, "streamName");
        LuaValue<std::shared_ptr<engine::PlayableAsset>>::Push(L, binding.sourceObject);
        lua_setfield(L, -2, "sourceObject");
    }
};
