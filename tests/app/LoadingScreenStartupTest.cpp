#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Client.h"
#include "core/VQRApp.h"
#include "core/VQRLog.h"
#include "tests/support/TempDir.h"
#include "ui/screens/UIManager.h"

namespace {

// The client shows the loading screen at start-up, before the scripts run; a soft restart closes
// every framework screen (here the sample's alert) and shows the loading screen again.
TEST(LoadingScreenStartup, TheLoadingScreenOpensAtStartAndAgainAfterARestart) {
    testsupport::TempDir dir;
    ClientOptions options = DefaultClientOptions();
    options.dataDir = (dir.path() / "data").string();
    options.frames = 38;
    std::vector<std::string> seen;
    options.beforeFrame = [&seen](int frame) {
        const auto state = [&](const char* when) {
            seen.push_back(std::string(when) + ": loading " + (UIManager::IsOpen("ui_loading") ? "open" : "closed") +
                           ", alert " + (UIManager::IsOpen("ui_alert") ? "open" : "closed"));
        };
        if (frame == 1) state("before the scripts");
        if (frame == 35) {
            state("after the sample's first second");
            VQRApp::NeedRestart = true;
        }
        if (frame == 37) state("after the restart");
    };
    EXPECT_EQ(RunClient(options), 0);
    VQRLog::SetIsLogFile(false);
    VQRLog::CloseLogFilesForTests();
    EXPECT_EQ(seen, (std::vector<std::string>{"before the scripts: loading open, alert closed",
                                              "after the sample's first second: loading closed, alert open",
                                              "after the restart: loading open, alert closed"}));
}

}  // namespace
