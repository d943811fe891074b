/*
 * Records what button listeners see by pointing the name hook of engine::Button at a lambda that
 * appends to seen. Hook and mask flags are static, so TearDown resets them for the next test.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "tests/support/CanvasFixture.h"

namespace uitest {

// A canvas with events, and a record of what the listeners saw.
class UITest : public testsupport::CanvasTest {
protected:
    void SetUp() override {
        testsupport::CanvasTest::SetUp();
        WithEvents();
        engine::Button::clickNameCallFun = [this](const std::string& name) { seen.push_back("name " + name); };
    }
    void TearDown() override {
        // The hook's lambda holds this, so it must go before the fixture does.
        engine::Button::clickNameCallFun = nullptr;
        engine::Button::isOnOffMaskMark = false;
        engine::Button::maskMark = false;
        testsupport::CanvasTest::TearDown();
    }
    engine::Button* MakeButton(const std::string& name, engine::Vector2 at = {}) {
        return Target(name, {40, 40}, at)->gameObject()->AddComponent<engine::Button>();
    }
    std::vector<std::string> seen;
};

}  // namespace uitest
