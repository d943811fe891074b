/*
 * Calls the core and engine services from Lua and checks the outcome on both sides: in the
 * script's globals and in the C++ state or files behind them. The services keep their state in
 * statics, so setup points them at a temporary directory and resets them, and teardown resets them
 * again to keep one test's values out of the next. Scripts that should run without errors go
 * through RunClean. Tests that provoke a script error use Run and then count what was reported.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/DeviceQueries.h"
#include "core/VQRApp.h"
#include "core/VQRConf.h"
#include "core/VQRCore.h"
#include "core/VQRDef.h"
#include "core/VQRUtils.h"
#include "core/lua/export/VQRUtilsExport.h"
#include "engine/scene/Time.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "tests/support/AppDirs.h"
#include "tests/support/CoreExportsFixture.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using luatest::Contains;

// The services scripts call, over a data directory of their own.
class CoreServicesExportTest : public coretest::CoreExportsTest {
protected:
    // The directories are configured first, because the paths that VQRDef gives out are expected
    // to lie under this test's data directory.
    void SetUp() override {
        testsupport::ConfigureAppDirs(dir.path());
        fs::create_directories(dir.path() / "data");
        VQRDef::InitResSetting();
        engine::PlayerPrefs::ReloadForTests();
        VQRConf::ResetForTests();
        VQRCore::GameLang.clear();
    }
    void TearDown() override {
        VQRApp::NeedRestart = false;
        // This static may hold a Lua function set by a script. It is emptied here so that it does
        // not outlive the interpreter the function belongs to.
        VQRApp::ClickParticle = nullptr;
        VQRCore::GameLang.clear();
        VQRConf::ResetForTests();
        DeviceQueries::ResetForTests();
        // Drops the temporary paths before VQRDef and the preferences are set up again, so neither
        // keeps pointing into a directory that is removed with the fixture.
        engine::Application::Configure({});
        VQRDef::InitResSetting();
        engine::PlayerPrefs::ReloadForTests();
    }

    // Evaluates each expression into `result` and compares it with the Lua value `expected`.
    void ExpectValues(const std::vector<std::pair<std::string, std::string>>& cases) {
        for (const auto& [expression, expected] : cases) {
            // The comparison is made in Lua, so `expected` is Lua source and a string needs its
            // own quotes inside the C++ literal. Lua's == does not convert between types: false
            // does not pass for nil, nor 1 for '1'.
            RunClean("result = " + expression + "; same = result == " + expected);
            EXPECT_EQ(Global<bool>("same"), true) << expression << " gave " << Global<std::string>("result").value_or("nil");
        }
    }

    // The data directory lies one level below this one, so a path that climbs out with ".." lands
    // where the test can see it.
    testsupport::TempDir dir;
};

TEST_F(CoreServicesExportTest, FileUtilsRoundTripIsBinarySafe) {
    // Neither "saves" nor "copy" exists beforehand, so the writes and the copy have to create
    // their folders.
    RunClean(R"(
        written = FileUtils.WriteFile("saves/slot.bin", "a\0b")
        bytes = FileUtils.ReadFileBytesInData("saves/slot.bin")
        text = FileUtils.ReadFileStringInData("saves/slot.bin")
        exists = FileUtils.IsFileInData("saves/slot.bin")
        listed = FileUtils.ListFiles("saves")
        missingBytes = FileUtils.ReadFileBytesInData("saves/none.bin")
        missingInApp = FileUtils.ReadResBytesInApp("none.bin")
        resWritten = FileUtils.WriteRes("config.json", "{}")
        resText = FileUtils.ReadResString("config.json")
        copied = FileUtils.CopyRes2File("config.json", "copy/config.json")
        deleted = FileUtils.DeleteFile("saves/slot.bin")
        deletedAgain = FileUtils.DeleteFile("saves/slot.bin")
    )");
    // The length is given because a string built from the literal alone would stop at the zero
    // byte and hold just "a". Lua strings carry their length, so all three bytes must come back.
    EXPECT_EQ(Global<std::string>("bytes"), std::string("a\0b", 3));
    EXPECT_EQ(Global<std::string>("text"), std::string("a\0b", 3));
    // The listing is a string holding a JSON array, not a Lua table.
    EXPECT_EQ(Global<std::string>("listed"), "[\"slot.bin\"]");
    // An absent file has two answers, depending on the call: nil from ReadFileBytesInData, but an
    // empty string from ReadResBytesInApp.
    EXPECT_TRUE(IsNil("missingBytes"));
    EXPECT_EQ(Global<std::string>("missingInApp"), "");
    EXPECT_EQ(Global<std::string>("resText"), "{}");
    for (const char* flag : {"written", "exists", "resWritten", "copied", "deleted"}) EXPECT_EQ(Global<bool>(flag), true) << flag;
    // The first delete removed the file, so the second finds nothing and says so with false
    // instead of an error.
    EXPECT_EQ(Global<bool>("deletedAgain"), false);
    EXPECT_TRUE(fs::exists(dir.path() / "data/copy/config.json"));
}

// Paths that leave the data directory are refused: the call gives what an absent file gives.
TEST_F(CoreServicesExportTest, FileUtilsRefusesPathsOutsideItsRoots) {
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // script tries to read it.
    std::ofstream(dir.path() / "secret.txt") << "outside";
    // Paths are judged by where they lead, not by how they begin. In 'a/../../secret.txt' the
    // first ".." cancels "a" and the second leaves the data directory. Resources lie in
    // data/Bundles/Android/, so it takes three steps up to reach the same file from there.
    ExpectValues({
        {"FileUtils.WriteFile('../escaped.txt', 'x')", "false"},
        {"FileUtils.ReadFileBytesInData('../secret.txt')", "nil"},
        {"FileUtils.ReadFileStringInData('../secret.txt')", "''"},
        {"FileUtils.ReadResBytes('../../../secret.txt')", "nil"},
        {"FileUtils.IsFileInData('../secret.txt')", "false"},
        {"FileUtils.DeleteFile('a/../../secret.txt')", "false"},
        {"FileUtils.CopyFile('../secret.txt', 'stolen.txt')", "false"},
        {"FileUtils.WriteFile('" + (dir.path() / "absolute.txt").string() + "', 'x')", "false"},
        {"FileUtils.WriteFile('', 'x')", "false"},
    });
    // A return value of false would not reveal a file that was written all the same, so the disk
    // is checked as well.
    EXPECT_FALSE(fs::exists(dir.path() / "escaped.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "absolute.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "data/stolen.txt"));
    EXPECT_TRUE(fs::exists(dir.path() / "secret.txt"));
}

TEST_F(CoreServicesExportTest, FileUtilsLogErrorTakesAMessageInBothForms) {
    // The capture has to exist before the script runs in order to see its messages.
    testsupport::EngineLogCapture log;
    RunClean("FileUtils.LogError('disk full', 'a.txt'); FileUtils.LogError('disk full', 'a.txt', 'b.txt')");
    std::vector<std::string> errors;
    for (const auto& message : log.messages()) {
        // Other kinds of message may be logged in the meantime, so only errors are counted.
        if (message.type == engine::LogType::Error) errors.push_back(message.condition);
    }
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(Contains(errors[0], "[FileUtils]")) << errors[0];
    // The message is the first argument but is printed last, on a line of its own below the path.
    EXPECT_TRUE(Contains(errors[0], "path:a.txt\ndisk full")) << errors[0];
    // With two paths, "to" stands between them without spaces, so a.txt and b.txt become
    // "a.txttob.txt".
    EXPECT_TRUE(Contains(errors[1], "path:a.txttob.txt\ndisk full")) << errors[1];
}

TEST_F(CoreServicesExportTest, VQRAppStaticsSetFromLuaAreSeenByTheFramework) {
    // Assignments to these fields go through to the C++ statics, not into a plain Lua table, which
    // is what the checks below read.
    RunClean(R"(
        before = VQRApp.NeedRestart
        VQRApp.NeedRestart = true
        VQRApp.FrameRate = 45
        VQRApp.ClickParticle = function(pos) clicked = pos.x + pos.y end
    )");
    EXPECT_EQ(Global<bool>("before"), false);
    EXPECT_TRUE(VQRApp::NeedRestart);
    EXPECT_EQ(engine::Application::targetFrameRate(), 45);
    ASSERT_TRUE(VQRApp::ClickParticle);
    // Called the way C++ code would call it. The vector arrives in Lua as a value with x and y,
    // and 3 + 4 gives 7.
    VQRApp::ClickParticle({3, 4, 0});
    EXPECT_EQ(Global<float>("clicked"), 7.0f);

    // A delegate supplies the table as self, so the handler can read its own scale: 2 * 10 gives
    // 20.
    RunClean(R"(
        local handler = {scale = 10}
        function handler:click(pos) clicked = pos.x * self.scale end
        VQRApp.ClickParticle = VQRApp.Vector3Delegate(handler.click, handler)
    )");
    VQRApp::ClickParticle({2, 0, 0});
    EXPECT_EQ(Global<float>("clicked"), 20.0f);
    // Assigning nil empties the C++ function, so code that tests it before calling sees it as
    // unset.
    RunClean("VQRApp.ClickParticle = nil; cleared = VQRApp.ClickParticle == nil");
    EXPECT_FALSE(VQRApp::ClickParticle);
    EXPECT_EQ(Global<bool>("cleared"), true);
}

TEST_F(CoreServicesExportTest, LanguageAccessorsFromLua) {
    // The saved language is zh_cn and special_langs maps it to zh_tw. GetGameLang therefore gives
    // 'zh_tw', while GetSetLang still gives the saved 'zh_cn'.
    VQRConf::InitConfig(R"({"support_langs": ["en_en", "de_de", "zh_tw", "ko_kr"], "special_langs": {"zh_cn": "zh_tw"}})");
    engine::PlayerPrefs::SetString("Sarvo.Lang", "zh_cn");
    // Upper case on purpose: the device language must still match "ko_kr" in the supported list
    // and come back in lower case from GetTransLangCode.
    DeviceQueries::deviceLang = [] { return "KO_KR"; };
    // 'de_at' counts as supported although the list holds only "de_de", while no French entry
    // exists to match 'fr_fr'. Passing nil gives false rather than an error. In Str2Byte the two
    // bytes \195\169 form one character outside ASCII and become one '?', so four bytes go in and
    // three come out.
    ExpectValues({
        {"VQRUtils.GetGameLang()", "'zh_tw'"},
        {"VQRDef.GetSdkLang()", "'zh_TW'"},
        {"VQRUtils.IsArabicLang()", "false"},
        {"VQRUtils.IsKo()", "false"},
        {"VQRUtils.IsSupportLang('de_at')", "true"},
        {"VQRUtils.IsSupportLang('fr_fr')", "false"},
        {"VQRUtils.IsSupportLang(nil)", "false"},
        {"VQRUtils.IsSupportDeviceLang()", "true"},
        {"VQRUtils.GetSetLang()", "'zh_cn'"},
        {"VQRUtils.GetGameLangCode()", "'zh_cn'"},
        {"VQRUtils.GetTransLangCode()", "'ko_kr'"},
        {"VQRUtils.GetReviewVersion()", "1"},
        {"VQRUtils.Str2Byte('a\\195\\169b')", "'a?b'"},
        {"VQRUtils.FirebaseInited", "false"},
    });
    // Setup emptied this static, so the value comes from the calls above.
    EXPECT_EQ(VQRCore::GameLang, "zh_tw");
}

TEST_F(CoreServicesExportTest, ConfigurationAccessorsFromLua) {
    VQRConf::InitConfig(R"({"test": true, "cdn_url": "http://cdn.example/"})");
    // A nil or empty address leaves the configured one in place, which `kept` shows. A real one
    // replaces it for scripts and for C++ alike.
    RunClean(R"(
        test = VQRUtils.IsTest()
        VQRUtils.SetCdnUrl(nil)
        VQRUtils.SetCdnUrl("")
        kept = VQRUtils.CdnUrl()
        VQRUtils.SetCdnUrl("http://other.example/")
        replaced = VQRUtils.CdnUrl()
    )");
    EXPECT_EQ(Global<bool>("test"), true);
    EXPECT_EQ(Global<std::string>("kept"), "http://cdn.example/");
    EXPECT_EQ(Global<std::string>("replaced"), "http://other.example/");
    EXPECT_EQ(VQRConf::CdnUrl(), "http://other.example/");
}

// Only the crash-reporting service's start sets the ready flag: a script cannot fake it.
TEST_F(CoreServicesExportTest, TheReadyFlagIsReadOnlyAndThePassThroughsStayInert) {
    // Run is used because one error is expected. The assignment is reported but does not stop the
    // chunk, so `after` is still set, and SetCrashlyticsLog adds no error of its own.
    ASSERT_TRUE(Run("VQRUtils.FirebaseInited = true; VQRUtils.SetCrashlyticsLog('x'); after = true"));
    EXPECT_FALSE(VQRUtils::FirebaseInited);
    EXPECT_EQ(Global<bool>("after"), true);
    const std::vector<std::string> errors = ScriptErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Contains(errors[0], "property 'FirebaseInited' of VQRUtils is read-only")) << errors[0];
}

TEST_F(CoreServicesExportTest, VQRDefConstantsAndPaths) {
    const std::string data = (dir.path() / "data").string();
    // Names that VQRDef does not offer to scripts, such as HotResDir, read as nil without raising
    // an error. The path constants are compared with this test's own data directory, so they must
    // follow the configured one.
    ExpectValues({
        {"VQRDef.FrameRate", "30"},
        {"VQRDef.ABExt", "'.bytes'"},
        {"VQRDef.PrefLangKey", "'Sarvo.Lang'"},
        {"VQRDef.LangEN", "'en_en'"},
        {"VQRDef.GetDefaultLang()", "'en_en'"},
        {"VQRDef.GetBuildPlatformName()", "'Android'"},
        {"VQRDef.DataPath", "'" + data + "'"},
        {"VQRDef.LogPath", "'" + data + "/Logs/'"},
        {"VQRDef.RelativeResPath", "'Bundles/Android/'"},
        {"VQRDef.DataResPathNoFileProtocol", "'" + data + "/Bundles/Android/'"},
        {"VQRDef.HotResDir", "nil"},
        {"VQRDef.ResDir", "nil"},
        {"VQRDef.LuaDirectory", "nil"},
    });
    RunClean("VQRDef.IsArabic = 'yes'; arabic = VQRDef.IsArabic");
    EXPECT_EQ(VQRDef::IsArabic, "yes");
    // The static outlives the test, so the value the script left is removed by hand.
    VQRDef::IsArabic.clear();
}

TEST_F(CoreServicesExportTest, EngineServicesFromLua) {
    // These frames are what frameCount reports below.
    Frames(3);
    RunClean(R"(
        frames = Time.frameCount
        step = Time.deltaTime
        Time.timeScale = 0.5
        android = Application.platform == RuntimePlatform.Android
        data = Application.persistentDataPath
        PlayerPrefs.SetString("name", "ada")
        PlayerPrefs.SetInt("level", 7)
        fallback = PlayerPrefs.GetString("missing", "none")
        saved = PlayerPrefs.Save()
    )");
    EXPECT_EQ(Global<int>("frames"), 3);
    // The step was read before the script halved timeScale, so it is the full frame length.
    EXPECT_FLOAT_EQ(Global<float>("step").value_or(0), kFrame);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_EQ(Global<bool>("android"), true);
    EXPECT_EQ(Global<std::string>("data"), (dir.path() / "data").string());
    EXPECT_EQ(Global<std::string>("fallback"), "none");
    EXPECT_EQ(Global<bool>("saved"), true);
    // Reloading drops the values held in memory, so the two below can only come from what Save
    // stored.
    engine::PlayerPrefs::ReloadForTests();
    EXPECT_EQ(engine::PlayerPrefs::GetString("name"), "ada");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level"), 7);
    // The frame counter is read-only for scripts, so the assignment gives one reported error.
    ASSERT_TRUE(Run("Time.frameCount = 1"));
    EXPECT_EQ(ScriptErrors().size(), 1u);
}

// A theme added by another subsystem joins the same VQRUtils table; a failing one is reported
// and the rest still arrive.
TEST_F(CoreServicesExportTest, VQRUtilsIsAssembledFromThemes) {
    // Themes are applied while an interpreter is being bound. Both must be registered before the
    // new interpreter is made, and the fixture's existing one does not gain Twice from this.
    VQRUtilsExport::Add("test doubling", [](LuaClass<VQRUtils>& utils) { utils.Static("Twice", [](int v) { return v * 2; }); });
    VQRUtilsExport::Add("test broken", [](LuaClass<VQRUtils>&) { throw std::runtime_error("no such service"); });
    const std::shared_ptr<LuaInterpreter> next = BoundInterpreter();
    // Removed before the first ASSERT, since a failing one would leave the test with both themes
    // still registered for later tests. The functions already bound into `next` stay usable.
    VQRUtilsExport::Remove("test doubling");
    VQRUtilsExport::Remove("test broken");
    ASSERT_TRUE(LuaCall::Run(next->state(), "twice = VQRUtils.Twice(21); lang = type(VQRUtils.GetGameLang)", "=next"));
    // Takes the two values pushed below off the stack again when the test ends.
    LuaStackGuard guard(next->state());
    LuaCall::PushGlobal(next->state(), "twice");
    LuaCall::PushGlobal(next->state(), "lang");
    // `twice` was pushed first and so lies below `lang`, at -2. Its value is 21 * 2.
    EXPECT_EQ(lua_tonumber(next->state(), -2), 42);
    EXPECT_STREQ(lua_tostring(next->state(), -1), "function");
    // The exception from the broken theme is caught during binding and reported under the theme's
    // name, which tells a maintainer which one failed.
    const std::vector<std::string> errors = ScriptErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Contains(errors[0], "'test broken': no such service")) << errors[0];
    EXPECT_FALSE(VQRUtilsExport::Has("test doubling"));
}

}  // namespace
