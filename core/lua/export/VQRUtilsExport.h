#pragma once
#include <functional>
#include <string>

#include <lua.hpp>

#include "core/VQRUtils.h"
#include "core/lua/bind/LuaClass.h"

// The one VQRUtils table the scripts see, assembled from themes: each subsystem adds the
// functions of its theme with Add before the interpreter starts, and every new interpreter gets
// all of them, in the order they were added.
class VQRUtilsExport {
public:
    static constexpr const char* kName = "VQRUtils";
    using Theme = std::function<void(LuaClass<VQRUtils>& utils)>;

    // A second theme under the same name replaces the first in its place.
    static void Add(const std::string& name, Theme theme);
    static bool Has(const std::string& name);
    static void Remove(const std::string& name);

    // A theme that fails is reported; the others are still added.
    static void Register(lua_State* L);
};
