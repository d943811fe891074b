#pragma once
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/lua/bind/BaseScript.h"
#include "core/lua/bind/LuaBaseTypes.h"
#include "core/lua/bind/LuaBindings.h"
#include "core/lua/bind/LuaCall.h"
#include "core/lua/bind/LuaInterpreter.h"
#include "core/lua/export/CoreExports.h"
#include "resources/lua/ResourcesExports.h"
#include "tests/core/lua/LuaTestSupport.h"

namespace luatest {

// The application core's and the resource subsystem's exports in a real interpreter, bound as
// the Lua host binds them, for fixtures that own their world. Start after the world exists.
class BoundScripts {
public:
    BoundScripts() {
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

    // A new interpreter, as a restart of the Lua host makes one.
    void Start() {
        interpreter = LuaInterpreter::Create();
        L = interpreter->state();
        LuaBaseTypes::Register(L);
        LuaBindings::BindAll(L);
        BaseScript::Run(L);
    }
    // Disposes the interpreter and closes its state, as the Lua host does at a restart.
    void Stop() {
        if (interpreter) interpreter->Dispose();
        interpreter.reset();
        L = nullptr;
    }

    ::testing::AssertionResult Run(const std::string& code) {
        if (LuaCall::Run(L, code, "=test")) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << (recorder.reports.empty() ? "failed" : recorder.reports.back().message);
    }
    template <class T>
    std::optional<T> Global(const char* name) {
        return GlobalOf<T>(L, name);
    }
    bool IsNil(const char* name) { return IsNilGlobal(L, name); }

    ReportRecorder recorder;
    std::shared_ptr<LuaInterpreter> interpreter;
    lua_State* L = nullptr;
};

}  // namespace luatest
