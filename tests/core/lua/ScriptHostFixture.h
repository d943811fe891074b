#pragma once
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/ApkUtils.h"
#include "core/VQRDef.h"
#include "core/VQRReporter.h"
#include "core/lua/LuaManager.h"
#include "core/lua/bind/LuaBind.h"
#include "core/lua/export/CoreExports.h"
#include "engine/package/PackageReader.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Application.h"
#include "tests/core/lua/LuaTestSupport.h"
#include "tests/support/AppDirScripts.h"
#include "tests/support/AppDirs.h"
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
        testsupport::ConfigureAppDirs(dir.path());
        VQRDef::InitResSetting();
        engine::PackageReader::Instance().SetScriptFolder("Bundles/Android/");
        const std::filesystem::path main = dir.path() / "package/assets/Bundles/Android/src/main.lua";
        std::filesystem::create_directories(main.parent_path());
        std::ofstream(main, std::ios::binary) << kMain;
        VQRReporter::ResetForTests();
        notes().clear();
        testsupport::ResolveScriptsInAppDirs();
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
        LuaFileLookup::SetResolver(nullptr);
        VQRReporter::ResetForTests();
        engine::PackageReader::Instance().SetScriptFolder(engine::PackageReader::kDefaultScriptFolder);
        ApkUtils::DestroyInstance();
        engine::Application::Configure({});
        VQRDef::InitResSetting();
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
    engine::Ref<LuaManager> manager;
};

}  // namespace hosttest
