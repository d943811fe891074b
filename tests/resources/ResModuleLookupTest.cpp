/*
 * Looks up files through ResModule in a temporary tree that holds a downloaded data folder and an
 * unpacked package. Some files exist in both places with different roles, so each expected result
 * shows which root was searched. The fixture points process-wide settings at the temporary tree
 * and puts them back afterwards. A separate group of tests checks how names that differ only in
 * letter case are detected on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/ApkUtils.h"
#include "core/VQRDef.h"
#include "engine/package/PackageReader.h"
#include "engine/services/Application.h"
#include "resources/ResModule.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

using testsupport::WriteFile;

// Scripts of the package sit in their own folder here, so a lookup that mixes up the script flag
// and the resource tree finds the wrong copy or none.
class ResModuleLookup : public ::testing::Test {
protected:
    // Builds the package and the data tree, then points the application at them. both.bytes and
    // src/main.lua exist in both places, while ui/panel.bytes and src/only_app.lua exist only in
    // the package.
    void SetUp() override {
        testsupport::PackageBuilder package;
        package.Add("assets/Bundles/Android/ui/panel.bytes", "packaged panel")
            .Add("assets/Bundles/Android/both.bytes", "packaged both")
            .Add("assets/Scripts/src/main.lua", "packaged main")
            .Add("assets/Scripts/src/only_app.lua", "packaged only");
        package.WriteFolder(packageDir());
        WriteFile(dataRes() / "both.bytes", "downloaded both");
        WriteFile(dataRes() / "src/main.lua", "downloaded main");
        // A folder with a file-like name, so that a lookup testing mere existence would wrongly
        // find it.
        fs::create_directories(dataRes() / "folder.bytes");
        // From data/Bundles/Android, "../outside.bytes" leads exactly here. The file really
        // exists, so finding nothing proves that the path was refused and not just missing.
        WriteFile(dir.path() / "data/Bundles/outside.bytes", "outside the tree");

        engine::ApplicationInfo info;
        info.dataPath = packageDir().string();
        info.persistentDataPath = (dir.path() / "data").string();
        // Configure comes before InitResSetting, so that the resource settings are set up with the
        // temporary paths in place.
        engine::Application::Configure(info);
        VQRDef::InitResSetting();
        engine::PackageReader::Instance().SetScriptFolder("Scripts/");
    }
    // The reader, the application information and the resource settings are shared by the whole
    // process. Without this, later tests would keep paths into a deleted folder. The order of
    // Configure and InitResSetting matches SetUp.
    void TearDown() override {
        engine::PackageReader::Instance().SetScriptFolder(engine::PackageReader::kDefaultScriptFolder);
        ApkUtils::DestroyInstance();
        engine::Application::Configure({});
        VQRDef::InitResSetting();
    }

    fs::path packageDir() const { return dir.path() / "package"; }
    fs::path dataRes() const { return dir.path() / "data/Bundles/Android"; }

    // As a fixture member it exists before SetUp and is destroyed only after TearDown, so the
    // files outlast every use of the settings.
    testsupport::TempDir dir;
};

struct LookupCase {
    const char* name;
    std::string url;
    bool isLua;
    // An empty value means that no result at all is expected, which differs from a result of type
    // Invalid.
    std::optional<PathType> expected;
};

TEST_F(ResModuleLookup, FindsTheDataCopyFirstThenThePackage) {
    // The rows cover both roots, both script flags and paths that try to leave the tree. The
    // absolute path names an existing file, so its refusal is not due to a missing one.
    const std::vector<LookupCase> cases = {
        {"data copy shadows the package", "both.bytes", false, PathType::InData},
        {"data script shadows the packaged one", "src/main.lua", true, PathType::InData},
        {"resource only in the package", "ui/panel.bytes", false, PathType::InApp},
        {"script only in the package", "src/only_app.lua", true, PathType::InApp},
        {"a script is not looked up in the resource tree", "ui/panel.bytes", true, std::nullopt},
        {"a resource is not looked up in the script folder", "src/only_app.lua", false, std::nullopt},
        {"missing everywhere", "nothing.bytes", false, std::nullopt},
        {"a folder is not a file", "folder.bytes", false, std::nullopt},
        {"no way out of the data tree", "../outside.bytes", false, std::nullopt},
        {"no absolute path", (dir.path() / "data/Bundles/outside.bytes").string(), false, std::nullopt},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ResInfo> found = ResModule::GetResInfo(c.url, false, c.isLua);
        // Asserting that both sides agree makes the dereference of expected below valid whenever
        // something was found.
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (found) {
            EXPECT_EQ(found->pathType, *c.expected);
        }
    }
}

TEST_F(ResModuleLookup, UrlsNameTheRootOfThePlaceFound) {
    const std::string data = VQRDef::DataResPathNoFileProtocol();
    const std::string app = VQRDef::AppResPathNoFileProtocol();
    EXPECT_EQ(ResModule::GetResInfo("both.bytes", false, false)->Url, data + "both.bytes");
    EXPECT_EQ(ResModule::GetResInfo("both.bytes", true, false)->Url, "file://" + data + "both.bytes");
    EXPECT_EQ(ResModule::GetResInfo("ui/panel.bytes", false, false)->Url, app + "ui/panel.bytes");
    EXPECT_EQ(ResModule::GetResInfo("ui/panel.bytes", true, false)->Url, VQRDef::AppResPath() + "ui/panel.bytes");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(VQRDef::AppResPath().rfind("jar:file://", 0), 0u);
}

TEST_F(ResModuleLookup, HalvesReportInvalidWithTheirRootWhenMissing) {
    // Unlike GetResInfo, the halves return a plain ResInfo. A miss shows in pathType, and Url is
    // still filled with the path that was tried.
    const ResInfo data = ResModule::GetInDataResInfo("ui/panel.bytes", false);
    EXPECT_EQ(data.pathType, PathType::Invalid);
    EXPECT_EQ(data.Url, VQRDef::DataResPathNoFileProtocol() + "ui/panel.bytes");
    const ResInfo app = ResModule::GetInAppResInfo("src/main.lua", false, false);
    EXPECT_EQ(app.pathType, PathType::Invalid);
    // The same name is found once the script flag is set. The downloaded copy plays no part,
    // because this half looks only in the package.
    EXPECT_EQ(ResModule::GetInAppResInfo("src/main.lua", false, true).pathType, PathType::InApp);
}

TEST_F(ResModuleLookup, EmptyUrlIsAnErrorAndFindsNothing) {
    testsupport::EngineLogCapture log;
    EXPECT_FALSE(ResModule::GetResInfo("", false, true).has_value());
    // The exact count also guards the access to the first message below.
    ASSERT_EQ(log.count(engine::LogType::Error), 1u);
    const std::string line = log.messages()[0].condition;
    EXPECT_NE(line.find("[ResModule]"), std::string::npos) << line;
    EXPECT_NE(line.find("GetResInfo Url is Null."), std::string::npos) << line;
}

struct CaseCheck {
    const char* path;  // below the test folder
    bool file;         // checked as a file, else as a folder
    // True when the entry exists but some part of the path is spelled in another case. A missing
    // file gives false, as does an exact match, and backslashes count as separators.
    bool differs;
};

// On disk: HotRes/Game/UI/Button.png and Other/Lua/x.lua.
const std::vector<CaseCheck> kCaseChecks = {
    {"HotRes/Game/UI/Button.png", true, false},
    {"HotRes/Game/UI/button.png", true, true},
    {"HotRes/game/UI/Button.png", true, true},
    {"hotres/Game/UI/Button.png", true, true},
    {"HotRes\\Game\\UI\\Button.png", true, false},
    {"HotRes/Game/UI/Missing.png", true, false},
    {"Other/Lua/X.lua", true, true},
    {"Other/lua/x.lua", true, true},
    {"Other/Lua/x.lua", true, false},
    {"HotRes/Game/ui", false, true},
    {"HotRes/Game/UI/", false, false},
    {"Other/Lua", false, false},
    {"other/Lua", false, false},
};

TEST(ResModuleCaseCheck, FindsAFileOrFolderNamedInAnotherCase) {
    testsupport::TempDir dir;
    WriteFile(dir.path() / "HotRes/Game/UI/Button.png", "png");
    WriteFile(dir.path() / "Other/Lua/x.lua", "lua");
    // The temporary folder's own path is put in front of each entry, and the file flag picks which
    // of the two checks runs.
    for (const CaseCheck& c : kCaseChecks) {
        SCOPED_TRACE(c.path);
        const std::string path = dir.str() + "/" + c.path;
        EXPECT_EQ(c.file ? ResModule::IsFileExistsWithDifferentCase(path) : ResModule::IsDirExistsWithDifferentCase(path),
                  c.differs);
    }
}

}  // namespace
