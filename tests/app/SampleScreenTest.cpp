#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// Boots the sample package for the frames, with a finger down at `at` in the `taps` frames and
// up in the frame after each; the caller's log capture sees the run.
void RunSample(int frames, engine::Vector2 at, std::vector<int> taps) {
    testsupport::TempDir dir;
    ClientOptions options = DefaultClientOptions();
    options.dataDir = (dir.path() / "data").string();
    options.frames = frames;
    options.beforeFrame = [at, taps](int frame) {
        for (int tap : taps) {
            if (frame == tap) engine::Input::SetTouches({{0, at, engine::TouchPhase::Began}});
            if (frame == tap + 1) engine::Input::SetTouches({{0, at, engine::TouchPhase::Ended}});
            if (frame == tap + 2) engine::Input::SetTouches({});
        }
    };
    EXPECT_EQ(RunClient(options), 0);
    engine::Input::Reset();
    VQRLog::SetIsLogFile(false);
    VQRLog::CloseLogFilesForTests();
}

// The sample package boots and its screen's button answers taps injected at the screen centre.
TEST(SampleScreen, TappingTheButtonReachesTheScript) {
    testsupport::EngineLogCapture log;
    RunSample(16, {engine::Screen::width / 2.0f, engine::Screen::height / 2.0f}, {8, 11});
    EXPECT_TRUE(logged(log, "sample screen: Tapped 1"));
    EXPECT_TRUE(logged(log, "sample screen: Tapped 2"));
}

// A second after start-up the sample closes the loading screen and opens the framework's alert;
// a tap on its OK button (below and left of the screen's centre) closes it.
TEST(SampleScreen, TheAlertClosesThroughItsButton) {
    testsupport::EngineLogCapture log;
    RunSample(40, {engine::Screen::width / 2.0f - 160, engine::Screen::height / 2.0f - 200}, {36});
    EXPECT_TRUE(logged(log, "alert: shown, open true"));
    EXPECT_TRUE(logged(log, "alert: closed with OK, still open false"));
}

}  // namespace
