/*
 * Runs the first scene frame by frame with its start-up hooks replaced by recorders, and compares
 * the journal they fill with the expected order. A start and a soft restart share the reset and
 * run sequences and differ in the steps around them. The hooks, the restart flag, the settings and
 * the touches are process-wide, so the fixture sets them before the scene is built and clears them
 * afterwards. Setting the restart flag takes effect in the next frame, which is why the tests set
 * it and then step frames.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/FirstScene.h"
#include "core/StartupHooks.h"
#include "core/VQRApp.h"
#include "core/VQRCo.h"
#include "core/VQRConf.h"
#include "core/VQRCore.h"
#include "core/VQRLog.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/Screen.h"
#include "engine/services/SystemInfo.h"
#include "tests/support/AppDirs.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

namespace {

using Journal = std::vector<std::string>;

// Boots the first scene with every hook recording its name, so the sequences can be compared.
class Startup : public testsupport::WorldTest {
protected:
    void SetUp() override {
        testsupport::ConfigureAppDirs(dir.path());
        // Reloaded once the folders point at this test's directory, so that settings of an earlier
        // test do not carry over.
        engine::PlayerPrefs::ReloadForTests();
        VQRLog::CloseLogFilesForTests();
        VQRApp::NeedRestart = false;
        VQRCore::GameLang.clear();
        VQRConf::ResetForTests();
        engine::Input::SetTouches({});
        // The recorders must be in place before the scene can run a step, or the start of the
        // journal would be lost.
        RecordEveryHook();
        scene = BuildFirstScene();
    }
    void TearDown() override {
        VQRLog::SetIsLogFile(false);
        VQRLog::CloseLogFilesForTests();
        // The recorders capture this fixture, so they have to go before it is destroyed.
        StartupHooks::Get() = StartupHooks{};
        engine::Input::SetTouches({});
        VQRCo::Reset();
    }

    void RecordEveryHook() {
        StartupHooks& hooks = StartupHooks::Get();
        hooks = StartupHooks{};
        // Keeps just the pointer to the name, which is fine for the string literals passed below;
        // a temporary string would dangle.
        const auto record = [this](const char* name) { return [this, name] { journal.push_back(name); }; };
        hooks.resModuleReset = record("ResModule.Reset");
        hooks.sdkReset = record("VQRSDK.Reset");
        hooks.notificationReset = record("VQRNotification.Reset");
        hooks.httpRequestReset = record("HttpRequest.Reset");
        hooks.luaManagerReset = record("LuaManager.Reset");
        hooks.projectorShadowReset = record("ProjectorShadow.Reset");
        hooks.sceneUtilsReset = record("SceneUtils.Reset");
        hooks.resModuleRun = record("ResModule.Run");
        hooks.sdkRun = record("VQRSDK.Run");
        hooks.notificationRun = record("VQRNotification.Run");
        hooks.luaManagerRun = record("LuaManager.Run");
        hooks.loadSfxObj = record("AudioManager.LoadSFXObj");
        hooks.urpReloadAsset = record("UrpSetting.ReloadAsset");
        hooks.shaderCacheInitialize = record("ShaderCache.Initialize");
        hooks.fontInitialize = [this](engine::GameObject* object) { journal.push_back("FontInit(" + object->name() + ")"); };
        hooks.checkPkgUpdate = record("CheckPkgUpdate");
        hooks.reloadManifest = record("ReloadManifest");
        hooks.crashHandlerSetup = record("VQRBeakpad.Setup");
        hooks.showLoading = record("UIManager.ShowLoading");
        hooks.closeAllScreens = record("UIManager.CloseAll");
        hooks.clearSpriteAnimationAtlasCache = record("UGUISpriteAnimation.ClearAtlasCache");
        hooks.luaStartInit = record("LuaManager.StartInit");
        // The scene is told that an interpreter exists, while the chunks it would run end up in
        // the journal.
        hooks.hasInterpreter = [] { return true; };
        hooks.runLuaChunk = [this](const std::string& chunk) { journal.push_back("chunk " + chunk); };
        hooks.logGameLoginEvent = [this](const std::string&, int stageId, bool simple) {
            // A stage reported with the simple flag off is marked, so "stage 1 full" and "stage 1"
            // compare as different entries.
            journal.push_back("stage " + std::to_string(stageId) + (simple ? "" : " full"));
        };
    }

    Journal stages() const {
        Journal picked;
        for (const auto& entry : journal) {
            if (entry.rfind("stage", 0) == 0) picked.push_back(entry);
        }
        return picked;
    }

    testsupport::TempDir dir;
    Journal journal;
    FirstScene scene;
};

// Shared by the start and the restart, which both reset these modules before running them again.
const Journal kResetOrder = {"ResModule.Reset", "VQRSDK.Reset", "VQRNotification.Reset", "HttpRequest.Reset",
                             "LuaManager.Reset", "ProjectorShadow.Reset", "SceneUtils.Reset"};

// The part common to a start and a restart, from the resource module to the fonts. Stages 3 to 4
// surround the package check and the manifest reload, so moving either step shows up against its
// stage.
Journal runOrder() {
    return {"ResModule.Run", "stage 3", "CheckPkgUpdate", "stage 10", "ReloadManifest", "stage 11", "stage 12",
            "stage 4", "VQRSDK.Run", "VQRNotification.Run", "LuaManager.Run", "AudioManager.LoadSFXObj",
            "UrpSetting.ReloadAsset", "ShaderCache.Initialize", "FontInit(VQRApp)"};
}

// Joins the parts in the order given, so the expected journals can be put together from the shared
// sequences.
Journal concat(std::initializer_list<Journal> parts) {
    Journal all;
    for (const Journal& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(Startup, FirstStartRunsEveryStepInOrder) {
    // Three frames are the shortest run that reaches the script start, which comes two frames
    // after the loading screen.
    Frames(3);
    const Journal expected = concat({{"stage 1 full", "stage 2", "VQRBeakpad.Setup"}, kResetOrder, runOrder(),
                                     {"stage 5", "UIManager.ShowLoading", "stage 6", "LuaManager.StartInit"}});
    EXPECT_EQ(journal, expected);
}

TEST_F(Startup, InterpreterStartsTwoFramesAfterTheLoadingScreen) {
    Frames(1);
    // Stage 6 follows the loading screen in the full order but is not in the journal yet, so it
    // belongs to the end of the wait, together with the script start.
    EXPECT_EQ(journal.back(), "UIManager.ShowLoading");
    Frames(1);
    EXPECT_EQ(journal.back(), "UIManager.ShowLoading");
    Frames(1);
    EXPECT_EQ(journal.back(), "LuaManager.StartInit");
}

TEST_F(Startup, RestartRunsTheRestartSequenceOnce) {
    Frames(3);
    journal.clear();
    VQRApp::ClickParticle = [](engine::Vector3) {};
    VQRApp::NeedRestart = true;
    // Two requests before the next frame merge into one restart, because the request is a flag and
    // not a counter.
    VQRApp::NeedRestart = true;
    Frames(4);
    // Stages 1 and 2 and the crash handler are missing here, as they belong to the first start.
    // The framework screens are closed before the loading screen opens again.
    const Journal expected = concat({{"stage 7", "UGUISpriteAnimation.ClearAtlasCache"}, kResetOrder, runOrder(),
                                     {"stage 8", "UIManager.CloseAll", "stage 9", "UIManager.ShowLoading", "stage 6",
                                      "LuaManager.StartInit"}});
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(VQRApp::NeedRestart);
    // The restart also drops the click delegate, so a callback set up before it is not called
    // afterwards.
    EXPECT_FALSE(VQRApp::ClickParticle);
}

// A pending start-up wait must go with the restart that comes before it ends, or the scripts
// start twice.
TEST_F(Startup, RestartsBeforeTheInterpreterStartsLeaveOneStart) {
    // Left alone, this start would launch the scripts in frame 3. The restarts in frames 2 and 3
    // each begin a new two-frame wait, which leaves a single launch due in frame 5.
    Frames(1);
    VQRApp::NeedRestart = true;
    Frames(1);
    VQRApp::NeedRestart = true;
    Frames(1);
    ASSERT_EQ(std::count(journal.begin(), journal.end(), "UIManager.CloseAll"), 2) << "two restarts ran";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "LuaManager.StartInit"), 0);
    // Runs well past each of the waits, so a leftover one would show as a second start.
    Frames(6);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "LuaManager.StartInit"), 1);
    EXPECT_EQ(journal.back(), "LuaManager.StartInit");
}

TEST_F(Startup, CrashHandlerIsInstalledOncePerProcess) {
    Frames(3);
    for (int i = 0; i < 3; ++i) {
        VQRApp::NeedRestart = true;
        // Three frames let each restart finish its wait: one start and three restarts give four
        // script starts.
        Frames(3);
    }
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "VQRBeakpad.Setup"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "LuaManager.StartInit"), 4);
}

TEST_F(Startup, EveryStartAppliesTheEngineSettings) {
    Frames(3);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    // Both values are changed away from what the start applied, so the restart has to put them
    // back and cannot pass by leaving them alone.
    engine::Application::setTargetFrameRate(60);
    engine::RenderSettings::fog = true;
    VQRApp::NeedRestart = true;
    Frames(1);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    EXPECT_FALSE(engine::RenderSettings::fog);
    EXPECT_EQ(engine::RenderSettings::ambientMode, engine::AmbientMode::Flat);
    EXPECT_EQ(engine::Screen::sleepTimeout, engine::SleepTimeout::NeverSleep);
    EXPECT_TRUE(engine::Screen::fullScreen);
}

TEST_F(Startup, LanguageIsResolvedAgainAfterARestart) {
    Frames(3);
    EXPECT_EQ(VQRCore::GameLang, "en_en");
    engine::PlayerPrefs::SetString("Sarvo.Lang", "ar_ae");
    // A value that no stored setting produces, so its disappearance shows that the language was
    // worked out again.
    VQRCore::GameLang = "stale";
    VQRApp::NeedRestart = true;
    Frames(1);
    EXPECT_NE(VQRCore::GameLang, "stale");
}

TEST_F(Startup, ArabicSwitchFollowsTheStoredSetting) {
    // Set after the scene was built, yet it takes effect, because the switch is read in the first
    // frame.
    engine::PlayerPrefs::SetInt("__is_arabic__", 1);
    Frames(1);
    EXPECT_TRUE(VQRCore::IsArabic);
    engine::PlayerPrefs::SetInt("__is_arabic__", 0);
    VQRApp::NeedRestart = true;
    Frames(1);
    EXPECT_FALSE(VQRCore::IsArabic);
}

TEST_F(Startup, FiveTouchGestureCallsThePlayerHookOncePerBeganEndedPair) {
    Frames(3);
    journal.clear();
    const auto five = [](engine::TouchPhase phase) {
        // The gesture is recognised with five touches down; the phase and position under test are
        // set on the last of them.
        std::vector<engine::Touch> touches(5);
        touches[4].phase = phase;
        touches[4].position = {100, 200};
        return touches;
    };
    engine::Input::SetTouches(five(engine::TouchPhase::Ended));
    Frames(1);
    EXPECT_TRUE(journal.empty()) << "an end without a recorded begin does nothing";
    engine::Input::SetTouches(five(engine::TouchPhase::Began));
    Frames(1);
    engine::Input::SetTouches(five(engine::TouchPhase::Ended));
    // Two frames run after the touches end and still give one call, since the first end uses up
    // the recorded begin.
    Frames(2);
    EXPECT_EQ(journal, Journal{"chunk _G.__PLAYER_CALL__()"});
}

TEST_F(Startup, SingleTouchBeganReachesTheClickDelegate) {
    Frames(3);
    std::vector<engine::Vector3> clicks;
    VQRApp::ClickParticle = [&](engine::Vector3 pos) { clicks.push_back(pos); };
    engine::Input::SetTouches({{0, {10, 20}, engine::TouchPhase::Began}});
    Frames(1);
    engine::Input::SetTouches({{0, {10, 20}, engine::TouchPhase::Moved}});
    Frames(1);
    // Two fingers that begin together are no click, and neither was the move before them, so the
    // count stays at one.
    engine::Input::SetTouches({{0, {1, 1}, engine::TouchPhase::Began}, {1, {2, 2}, engine::TouchPhase::Began}});
    Frames(1);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].x, 10);
    EXPECT_EQ(clicks[0].y, 20);

    engine::Input::SetTouches({{0, {5, 5}, engine::TouchPhase::Began}});
    // Touch and restart are due in the same frame, and the restart comes first.
    VQRApp::NeedRestart = true;
    Frames(1);
    EXPECT_EQ(clicks.size(), 1u) << "the restart frame checks no touches";
    // The delegate refers to the local list, so it must not outlive this test.
    VQRApp::ClickParticle = nullptr;
}

TEST_F(Startup, FpsLabelFollowsTheToggle) {
    Frames(1);
    EXPECT_TRUE(VQRApp::ShowFps);
    EXPECT_TRUE(scene.fps->gameObject()->activeSelf());
    // The label is visible from the start, so one toggle hides it.
    scene.app->ToggleFPS();
    EXPECT_FALSE(scene.fps->gameObject()->activeSelf());
}

TEST_F(Startup, DeviceInformationGoesToTheLogFile) {
    Frames(1);
    const auto logs = dir.path() / "data" / "Logs";
    std::string all;
    // The files are read together because the test does not depend on the names of the logs or on
    // how many there are.
    for (const auto& entry : std::filesystem::directory_iterator(logs)) {
        std::ifstream in(entry.path());
        all.append(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_NE(all.find("=============================== DEVICE INFO ==============================="), std::string::npos);
    EXPECT_LT(all.find("\"system info\""), all.find("\"screen dpi\""));
}

TEST_F(Startup, DownloadedConfigWinsOverThePackagedOne) {
    const auto write = [](const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    };
    write(dir.path() / "package" / "assets" / "Bundles" / "Android" / "config.json", R"({"name": "packaged"})");
    Frames(1);
    // With no downloaded file yet, the packaged one is the fallback.
    EXPECT_EQ(VQRConf::Name(), "packaged");

    write(dir.path() / "data" / "Bundles" / "Android" / "config.json", R"({"name": "downloaded"})");
    // The configuration is read again during a restart, so a file that arrived in the meantime
    // takes effect without a new process.
    VQRApp::NeedRestart = true;
    Frames(1);
    EXPECT_EQ(VQRConf::Name(), "downloaded");
}

TEST_F(Startup, TheDeviceIdNeverReachesTheLogInTheClear) {
    engine::SystemInfo::deviceUniqueIdentifier = "3f2a9c1e-77aa-4d0b-9e21-5c6d7e8f9a0b";
    Frames(1);
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "data" / "Logs")) {
        std::ifstream in(entry.path());
        all.append(std::istreambuf_iterator<char>(in), {});
    }
    // The start of the id must be absent from the logs, while its last four characters, 9a0b,
    // remain behind asterisks to tell devices apart.
    EXPECT_EQ(all.find("3f2a9c1e"), std::string::npos);
    EXPECT_NE(all.find("********************************9a0b"), std::string::npos);
    // An id this short would be given away by its last four characters, so it is masked whole.
    EXPECT_EQ(VQRCore::MaskedDeviceId("abc"), "***");
}

}  // namespace
