#pragma once
#include "engine/services/Screen.h"
#include "resources/lua/ResourcesExports.h"
#include "tests/support/ScriptHostFixture.h"
#include "ui/lua/UIExports.h"

namespace uitest {

// A started Lua host with the resource and UI exports on a 400 x 300 screen; the screen size
// goes back to its default afterwards.
class UIScriptHostTest : public hosttest::ScriptHostTest {
protected:
    void SetUp() override {
        engine::Screen::width = 400;
        engine::Screen::height = 300;
        ResourcesExports::Register();
        UIExports::Register();
        ScriptHostTest::SetUp();
    }
    void TearDown() override {
        ScriptHostTest::TearDown();
        UIExports::Unregister();
        ResourcesExports::Unregister();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
    }
};

}  // namespace uitest
