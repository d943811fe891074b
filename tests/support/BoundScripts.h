#pragma once

#include "core/lua/export/CoreExports.h"
#include "resources/lua/ResourcesExports.h"
#include "tests/support/LuaTestSupport.h"

namespace luatest {

// The application core's and the resource subsystem's exports in a real interpreter, bound as
// the Lua host binds them, for fixtures that own their world. Start after the world exists.
class BoundScripts : public ScriptState {
public:
    BoundScripts() : ScriptState(Bindings::Registered) {
        CoreExports::Register();
        ResourcesExports::Register();
    }
    ~BoundScripts() {
        Stop();
        ResourcesExports::Unregister();
        CoreExports::Unregister();
    }
    BoundScripts(const BoundScripts&) = delete;
    BoundScripts& operator=(const BoundScripts&) = delete;
};

}  // namespace luatest
