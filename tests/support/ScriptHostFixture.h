#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/VQRReporter.h"
#include "core/lua/LuaManager.h"
#include "core/lua/bind/LuaBind.h"
#include "core/lua/export/CoreExports.h"
#include "engine/scene/GameObject.h"
#include "tests/support/AppDirScripts.h"
#include "tests/support/LuaTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

namespace hosttest {

// Script code reports here what it did, so a test can still read it once the interpreter that
// ran the code is gone.
inline std::vector<std::string>& notes() {
    static std::vector<std::string> recorded;
    return recorded;
}

struct Notes {};

inline void registerNotes(lua_State* L) {
    LuaClass<Notes>(L, "Notes").Static("Add", [](std::string text) { notes().push_back(std::move(text)); });
}

// The entry script of the package: every error report that reaches the scripts is kept.
constexpr const char* kMain = R"lua(
errors = {}
__G__TRACKBACK_ERROR__ = function(prefix, message, trace)
    errors[#errors + 1] = tostring(prefix) .. tostring(message)
end
function main() end
)lua";

// A started Lua host on a package in a temporary directory, with the core's exports and the
// bridge components bound as the client binds them.
class ScriptHostTest : public testsupport::WorldTest {
protected:
    static constexpr const char* kNotesBinding = "test notes";

    void SetUp() override {
        appDirs.PackageScript("src/main.lua", kMain);
        VQRReporter::ResetForTests();
        notes().clear();
        CoreExports::Register();
        LuaBindings::Register(kNotesBinding, &registerNotes);
        manager = engine::GameObject::Create("LuaManager")->AddComponent<LuaManager>();
        manager->StartInit();
        ASSERT_NE(manager->GetLuaState(), nullptr);
    }
    void TearDown() override {
        if (manager) engine::Object::Destroy(manager->gameObject());
        LuaBindings::Unregister(kNotesBinding);
        // Registrations are process-wide: later tests must not see this fixture's exports.
        CoreExports::Unregister();
        VQRReporter::ResetForTests();
    }

    // Runs code in the host's interpreter; false when it failed (the failure is reported).
    bool Run(const std::string& code) { return manager->DoString(code, "=test"); }

    template <class T>
    std::optional<T> Global(const char* name) {
        lua_State* L = manager->GetLuaState();
        return L ? luatest::GlobalOf<T>(L, name) : std::nullopt;
    }
    // The reports the scripts' error handler received, each as prefix and message.
    std::vector<std::string> Errors() { return Global<std::vector<std::string>>("errors").value_or(std::vector<std::string>{"?"}); }

    testsupport::TempDir dir;
    testsupport::AppDirScripts appDirs{dir.path()};
    engine::Ref<LuaManager> manager;
};

}  // namespace hosttest
