#pragma once
#include <string>

#include "platform/lua/PlatformExports.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/support/BoundScripts.h"

namespace platformtest {

// The platform fixture with a real interpreter bound as the Lua host binds it, the core's,
// the resources' and the platform's exports included.
class PlatformLuaTest : public PlatformTest {
protected:
    PlatformLuaTest() {
        PlatformExports::Register();
        Sdk();
        scripts.Start();
    }
    ~PlatformLuaTest() override {
        scripts.Stop();
        PlatformExports::Unregister();
    }

    ::testing::AssertionResult Run(const std::string& code) { return scripts.Run(code); }
    template <class T>
    std::optional<T> Global(const char* name) {
        return scripts.Global<T>(name);
    }
    std::vector<std::string> Reports() const { return scripts.recorder.messages(); }

    luatest::BoundScripts scripts;
};

}  // namespace platformtest
