/*
 * Boots the whole client on a small zipped package and reads back, from the calls a headless Java
 * layer recorded, which login stages were reported. The package's script asks for one soft restart
 * and stores that it did, so a single boot covers both a start and a restart. The Java layer must
 * be installed before the client runs, because its call history is the sole evidence the tests
 * use. A boot that finds settings from an earlier run is expected to report no stage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Client.h"
#include "core/VQRLog.h"
#include "core/VQRUtils.h"
#include "engine/java/HeadlessJavaLayer.h"
#include "engine/java/JavaRuntime.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The entry script asks for one soft restart, remembered in the stored settings.
constexpr const char* kMain = R"lua(
function main()
    if PlayerPrefs.GetInt("restarted", 0) == 0 then
        PlayerPrefs.SetInt("restarted", 1)
        VQRApp.NeedRestart = true
    end
end
)lua";

// The client booted on a small package with the headless Java layer, whose history shows the
// login stages the start-up sent.
class LoginStages : public ::testing::Test {
protected:
    // The login events are reset as well, since state left by an earlier test in the same process
    // could change which stages are sent.
    LoginStages() : java(std::make_shared<engine::java::HeadlessJavaLayer>()) {
        engine::java::JavaRuntime::Install(java);
        VQRUtils::ResetLoginEventsForTests();
        testsupport::PackageBuilder()
            .Add("assets/Bundles/Android/config.json", R"({"name": "stages"})")
            .Add("assets/Bundles/Android/src/main.lua", kMain)
            .WriteZip(dir.path() / "game.zip");
    }
    // The Java runtime is global, so the layer is taken out again before the next test installs
    // its own or runs without one.
    ~LoginStages() override {
        engine::java::JavaRuntime::Install(nullptr);
        VQRUtils::ResetLoginEventsForTests();
        VQRLog::SetIsLogFile(false);
        VQRLog::CloseLogFilesForTests();
    }

    std::vector<int> Boot(int frames) {
        ClientOptions options;
        options.package = (dir.path() / "game.zip").string();
        options.dataDir = (dir.path() / "data").string();
        options.frames = frames;
        EXPECT_EQ(RunClient(options), 0);
        std::vector<int> stages;
        for (const auto& call : java->calls()) {
            // The arguments of a login call are the event name at 0 and the stage number at 1;
            // other Java calls share the history and are skipped.
            if (call.method == "logGameLoginEvent") stages.push_back(std::get<std::int32_t>(call.args.at(1)));
        }
        return stages;
    }

    testsupport::TempDir dir;
    std::shared_ptr<engine::java::HeadlessJavaLayer> java;
};

TEST_F(LoginStages, FirstRunReportsEveryStageOfStartAndRestart) {
    const std::vector<int> stages = Boot(8);
    // The first ten stages, from -1 to 6, belong to the start. The script's restart request then
    // adds 7, repeats 3 to 4, and ends with 8, 9 and 6.
    EXPECT_EQ(stages, (std::vector<int>{-1, 1, 2, 3, 10, 11, 12, 4, 5, 6, 7, 3, 10, 11, 12, 4, 8, 9, 6}));
    const auto calls = java->calls();
    const auto first = std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.method == "logGameLoginEvent"; });
    ASSERT_NE(first, calls.end());
    EXPECT_EQ(first->args[0], engine::java::JavaValue(std::string("VQRSDK Awake")));
}

TEST_F(LoginStages, LaterRunReportsNone) {
    fs::create_directories(dir.path() / "data");
    // The settings file has to exist before the boot. Its restarted value of 1 also keeps the
    // script from asking for a restart.
    std::ofstream(dir.path() / "data" / "prefs.json") << R"({"__version__": "1.0.0", "restarted": 1})";
    EXPECT_TRUE(Boot(4).empty());
    const auto calls = java->calls();
    EXPECT_FALSE(calls.empty()) << "the start-up still asks the Java layer for the device language";
}

}  // namespace
