#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Client.h"
#include "core/VQRLog.h"
#include "engine/input/Input.h"
#include "engine/services/Screen.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/TempDir.h"

namespace {

bool logged(const testsupport::EngineLogCapture& log, const std::string& text) {
    const auto messages = log.messages();
    return std::any_of(messages.begin(), messages.end(), [&](const auto& m) { return m.condition.find(text) != std::string::npos; });
}

// The sample package boots and its screen's button answers taps injected at the screen centre.
TEST(SampleScreen, TappingTheButtonReachesTheScript) {
    testsupport::TempDir dir;
    testsupport::EngineLogCapture log;
    ClientOptions options = DefaultClientOptions();
    options.dataDir = (dir.path() / "data").string();
    options.frames = 16;
    const engine::Vector2 centre{engine::Screen::width / 2.0f, engine::Screen::height / 2.0f};
    options.beforeFrame = [centre](int frame) {
        if (frame == 8 || frame == 11) engine::Input::SetTouches({{0, centre, engine::TouchPhase::Began}});
        if (frame == 9 || frame == 12) engine::Input::SetTouches({{0, centre, engine::TouchPhase::Ended}});
        if (frame == 10 || frame == 13) engine::Input::SetTouches({});
    };
    EXPECT_EQ(RunClient(options), 0);
    engine::Input::Reset();
    VQRLog::SetIsLogFile(false);
    VQRLog::CloseLogFilesForTests();
    EXPECT_TRUE(logged(log, "sample screen: Tapped 1"));
    EXPECT_TRUE(logged(log, "sample screen: Tapped 2"));
}

}  // namespace
