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

// A real interpreter with the binding layer's base types, on a world's main thread, with the
// reports recorded.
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

class LuaKitTest : public testsupport::WorldTest {
protected:
    LuaKitTest() : interpreter(LuaInterpreter::Create()), L(interpreter->state()) {
        LuaBaseTypes::Register(L);
        BaseScript::Run(L);
    }

    // Runs a chunk; false when it failed (the failure is reported).
    bool Run(const std::string& code) { return LuaCall::Run(L, code, "=test"); }

    template <class T>
    std::optional<T> Global(const char* name) {
        return GlobalOf<T>(L, name);
    }
    bool IsNil(const char* name) { return IsNilGlobal(L, name); }

    ReportRecorder recorder;
    std::shared_ptr<LuaInterpreter> interpreter;
    lua_State* L;
};

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace luatest
