#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/VQRReporter.h"
#include "core/lua/bind/BaseScript.h"
#include "core/lua/bind/LuaBaseTypes.h"
#include "core/lua/bind/LuaBind.h"
#include "core/lua/bind/LuaInterpreter.h"
#include "tests/support/WorldTest.h"

namespace luatest {

constexpr const char* kErrorHandler = "__G__TRACKBACK_ERROR__";

// Every report that reaches the scripts' error handler: (prefix, message, stack trace).
class ReportRecorder {
public:
    struct Report {
        std::string prefix;
        std::string message;
        std::string stackTrace;
    };

    ReportRecorder() {
        VQRReporter::ResetForTests();
        VQRReporter::SetScriptSide({
            [] { return true; },
            [this](const std::string& global, const std::vector<std::string>& args) {
                if (global == kErrorHandler && args.size() == 3) reports.push_back({args[0], args[1], args[2]});
                return true;
            },
            [] { return std::string(); },
        });
    }
    ~ReportRecorder() { VQRReporter::ResetForTests(); }
    ReportRecorder(const ReportRecorder&) = delete;
    ReportRecorder& operator=(const ReportRecorder&) = delete;

    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const Report& report : reports) texts.push_back(report.message);
        return texts;
    }

    std::vector<Report> reports;
};

// Reading a script's results: the value of a global, or whether it is nil.
template <class T>
std::optional<T> GlobalOf(lua_State* L, const char* name) {
    LuaStackGuard guard(L);
    LuaCall::PushGlobal(L, name);
    return LuaValue<T>::Check(L, -1);
}
inline bool IsNilGlobal(lua_State* L, const char* name) {
    LuaStackGuard guard(L);
    LuaCall::PushGlobal(L, name);
    return lua_isnil(L, -1);
}

// A real interpreter with the binding kit's base types, and with what the registration list
// holds when asked for, with the reports recorded. Start makes a new interpreter, as a restart of
// the Lua host does.
class ScriptState {
public:
    enum class Bindings { BaseTypes, Registered };
    explicit ScriptState(Bindings bindings) : bindings_(bindings) {}

    void Start() {
        interpreter = LuaInterpreter::Create();
        L = interpreter->state();
        LuaBaseTypes::Register(L);
        if (bindings_ == Bindings::Registered) LuaBindings::BindAll(L);
        BaseScript::Run(L);
    }
    // Disposes the interpreter and closes its state, as the Lua host does at a restart.
    void Stop() {
        if (interpreter) interpreter->Dispose();
        interpreter.reset();
        L = nullptr;
    }

    // Runs a chunk; a failure carries the last report.
    ::testing::AssertionResult Run(const std::string& code) {
        if (LuaCall::Run(L, code, "=test")) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << (recorder.reports.empty() ? "failed" : recorder.reports.back().message);
    }
    template <class T>
    std::optional<T> Global(const char* name) {
        return GlobalOf<T>(L, name);
    }
    bool IsNil(const char* name) { return IsNilGlobal(L, name); }
    template <class T>
    void SetGlobal(const char* name, T* value) {
        LuaValue<T*>::Push(L, value);
        LuaCall::SetGlobal(L, name);
    }

    ReportRecorder recorder;
    std::shared_ptr<LuaInterpreter> interpreter;
    lua_State* L = nullptr;

private:
    Bindings bindings_;
};

// A test on a world's main thread with a started interpreter that has the base types only.
class LuaKitTest : public testsupport::WorldTest, protected ScriptState {
protected:
    LuaKitTest() : ScriptState(Bindings::BaseTypes) { Start(); }
    using ScriptState::Run;  // not the test's own Run
};

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace luatest
