#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/VQRCo.h"
#include "core/VQRReporter.h"
#include "core/VQRScheduler.h"
#include "core/lua/export/CoreExports.h"
#include "engine/scene/GameObject.h"
#include "tests/support/LuaTestSupport.h"

namespace coretest {

// A real interpreter with the engine's base types and the application core's exports, bound as
// the Lua host binds them, and a scheduler for the named waits.
class CoreExportsTest : public luatest::LuaKitTest {
protected:
    CoreExportsTest() {
        CoreExports::Register();
        CoreExports::Bind(L);
        VQRCo::Reset();
        scheduler = engine::GameObject::Create("VQRScheduler")->AddComponent<VQRScheduler>();
    }
    ~CoreExportsTest() override {
        VQRCo::Reset();
        CoreExports::Unregister();
    }

    // Another interpreter bound the same way, as a restart of the Lua host makes one.
    static std::shared_ptr<LuaInterpreter> BoundInterpreter() {
        std::shared_ptr<LuaInterpreter> made = LuaInterpreter::Create();
        LuaBaseTypes::Register(made->state());
        CoreExports::Bind(made->state());
        BaseScript::Run(made->state());
        return made;
    }

    // The script errors reported so far (framework errors the engine log may add are left out).
    std::vector<std::string> ScriptErrors() const {
        std::vector<std::string> found;
        for (const auto& report : recorder.reports) {
            if (report.prefix == VQRReporter::LuaErrorPrefix) found.push_back(report.message);
        }
        return found;
    }

    // Runs code that must neither fail nor report anything.
    void RunClean(const std::string& code) {
        ASSERT_TRUE(Run(code)) << code;
        const std::vector<std::string> errors = ScriptErrors();
        EXPECT_TRUE(errors.empty()) << code << "\nfirst report: " << (errors.empty() ? "" : errors.front());
    }

    VQRScheduler* scheduler = nullptr;
};

}  // namespace coretest
