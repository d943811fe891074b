/*
 * Checks the resource roots, folders and language codes that VQRDef derives from the application
 * info. A test first sets a platform and its paths with configure and then calls InitResSetting,
 * which computes the package roots; the data root is instead read from the application info at the
 * time of the call. Parameterized fixtures repeat this for players, editors and languages.
 * Application info, roots and game language are static, so TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "core/VQRCore.h"
#include "core/VQRDef.h"
#include "engine/services/Application.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::RuntimePlatform;

constexpr const char* kPackageFile = "/data/app/com.vqr.client/base.apk";

class VQRDefTest : public ::testing::Test {
protected:
    // Blank application info goes in first and the roots are then computed from it. In the other
    // order VQRDef would keep the roots of the finished test.
    void TearDown() override {
        engine::Application::Configure({});
        VQRDef::InitResSetting();
        VQRCore::GameLang.clear();
    }

    // Changes the application info alone; the package roots stay as they were until InitResSetting
    // runs. The data directory is a temporary folder, so folders made by the getters land there.
    void configure(RuntimePlatform platform, const std::string& streamingAssets = "/sa") {
        engine::ApplicationInfo info;
        info.platform = platform;
        info.dataPath = kPackageFile;
        info.streamingAssetsPath = streamingAssets;
        info.persistentDataPath = dir.str();
        engine::Application::Configure(info);
    }

    testsupport::TempDir dir;
};

TEST_F(VQRDefTest, AndroidRootsPointIntoThePackageAndTheDataDirectory) {
    configure(RuntimePlatform::Android);
    VQRDef::InitResSetting();

    // On Android the assets lie inside the package, so the root is the package file followed by
    // "!/assets/". The streaming assets path "/sa" does not show up in the result.
    EXPECT_EQ(VQRDef::AppRawPath(), "/data/app/com.vqr.client/base.apk!/assets/");
    EXPECT_EQ(VQRDef::AppResPath(), "jar:file:///data/app/com.vqr.client/base.apk!/assets/Bundles/Android/");
    EXPECT_EQ(VQRDef::AppResPathNoFileProtocol(), "/data/app/com.vqr.client/base.apk!/assets/Bundles/Android/");
    EXPECT_EQ(VQRDef::RelativeResPath(), "Bundles/Android/");
    EXPECT_EQ(VQRDef::DataResPathNoFileProtocol(), dir.str() + "/Bundles/Android/");
    EXPECT_EQ(VQRDef::DataResPath(), "file://" + dir.str() + "/Bundles/Android/");
    // The name comes out of the package path: it is the folder that holds base.apk.
    EXPECT_EQ(VQRDef::PkgName(), "com.vqr.client");
}

TEST_F(VQRDefTest, DataRootFollowsTheDataDirectoryOnEveryRead) {
    configure(RuntimePlatform::Android);
    VQRDef::InitResSetting();
    testsupport::TempDir other;
    // The current info is copied so that the data directory is the one value that changes.
    // InitResSetting is left out on purpose: a data root stored at start would still point to the
    // first folder.
    engine::ApplicationInfo info = engine::Application::Info();
    info.persistentDataPath = other.str();
    engine::Application::Configure(info);

    EXPECT_EQ(VQRDef::DataResPathNoFileProtocol(), other.str() + "/Bundles/Android/");
}

// The platform and streamingAssets are the input; the fields from platformName on are the expected
// results. The name labels the case in the test list.
struct PlatformCase {
    const char* name;
    RuntimePlatform platform;
    const char* streamingAssets;
    const char* platformName;
    const char* protocol;
    const char* appRaw;
    const char* appRes;
    const char* appResNoProtocol;
    friend void PrintTo(const PlatformCase& c, std::ostream* os) { *os << c.name; }
};

class VQRDefPlatform : public VQRDefTest, public ::testing::WithParamInterface<PlatformCase> {};

// Each case follows an Android start, so stale roots would show.
TEST_P(VQRDefPlatform, NamesThePlatformAndItsPackageRoots) {
    configure(RuntimePlatform::Android);
    VQRDef::InitResSetting();
    const PlatformCase& c = GetParam();
    configure(c.platform, c.streamingAssets);
    VQRDef::InitResSetting();

    EXPECT_EQ(VQRDef::GetBuildPlatformName(), c.platformName);
    EXPECT_EQ(VQRDef::GetFileProtocol(), c.protocol);
    EXPECT_EQ(VQRDef::AppRawPath(), c.appRaw);
    EXPECT_EQ(VQRDef::AppResPath(), c.appRes);
    EXPECT_EQ(VQRDef::AppResPathNoFileProtocol(), c.appResNoProtocol);
    EXPECT_EQ(VQRDef::DataResPath(), c.protocol + dir.str() + "/Bundles/" + c.platformName + "/");
}

// The first three cases expect their roots under the streaming assets path, with one slash added
// at its end. The Linux case pins the fallback: the platform name is still "Windows", but the
// package roots must be empty and not those of the Android start before it.
INSTANTIATE_TEST_SUITE_P(
    Platforms, VQRDefPlatform,
    ::testing::Values(
        PlatformCase{"IPhone", RuntimePlatform::IPhonePlayer, "/app/Data/Raw", "iOS", "file://", "/app/Data/Raw/",
                     "file:///app/Data/Raw/Bundles/iOS/", "/app/Data/Raw/Bundles/iOS/"},
        PlatformCase{"OSXPlayer", RuntimePlatform::OSXPlayer, "/Game.app/Resources/Data/StreamingAssets", "OSX",
                     "file://", "/Game.app/Resources/Data/StreamingAssets/",
                     "file:///Game.app/Resources/Data/StreamingAssets/Bundles/OSX/",
                     "/Game.app/Resources/Data/StreamingAssets/Bundles/OSX/"},
        PlatformCase{"WindowsPlayer", RuntimePlatform::WindowsPlayer, "C:/Game/StreamingAssets", "Windows",
                     "file:///", "C:/Game/StreamingAssets/", "file:///C:/Game/StreamingAssets/Bundles/Windows/",
                     "C:/Game/StreamingAssets/Bundles/Windows/"},
        PlatformCase{"OtherPlatformLeavesRootsUnset", RuntimePlatform::LinuxPlayer, "/sa", "Windows", "file://", "",
                     "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct EditorCase {
    const char* name;
    RuntimePlatform platform;
    const char* protocol;
    friend void PrintTo(const EditorCase& c, std::ostream* os) { *os << c.name; }
};

class VQRDefEditor : public VQRDefTest, public ::testing::WithParamInterface<EditorCase> {};

// In an editor the package roots lie under the working directory, in "/Product/", and the
// configured streaming assets path "/sa" is ignored. Both editors use the "Windows" bundles and
// differ in the protocol alone.
TEST_P(VQRDefEditor, UsesTheBuildOutputOfTheProject) {
    configure(GetParam().platform);
    VQRDef::InitResSetting();
    const std::string project = fs::current_path().string();

    EXPECT_EQ(VQRDef::GetBuildPlatformName(), "Windows");
    EXPECT_EQ(VQRDef::AppRawPath(), project + "/Product/");
    EXPECT_EQ(VQRDef::AppResPath(), GetParam().protocol + project + "/Product/Bundles/Windows/");
    EXPECT_EQ(VQRDef::AppResPathNoFileProtocol(), project + "/Product/Bundles/Windows/");
}

INSTANTIATE_TEST_SUITE_P(Editors, VQRDefEditor,
                         ::testing::Values(EditorCase{"OSX", RuntimePlatform::OSXEditor, "file://"},
                                           EditorCase{"Windows", RuntimePlatform::WindowsEditor, "file:///"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VQRDefTest, FolderGettersCreateTheirFolderInTheDataDirectory) {
    configure(RuntimePlatform::Android);
    struct Folder {
        std::string (*get)();
        const char* name;
    };
    const Folder folders[] = {{&VQRDef::DatabasePath, "Databases"}, {&VQRDef::LogPath, "Logs"},
                              {&VQRDef::CrashPath, "Crashes"}};
    for (const Folder& folder : folders) {
        // The folder has to be absent first; otherwise the last check would pass even if the
        // getter created nothing.
        ASSERT_FALSE(fs::exists(dir.path() / folder.name));
        EXPECT_EQ(folder.get(), dir.str() + "/" + folder.name + "/");
        EXPECT_TRUE(fs::is_directory(dir.path() / folder.name)) << folder.name;
    }
}

TEST_F(VQRDefTest, WithoutADataDirectoryNoFolderIsMadeAtTheRoot) {
    // With an empty data directory the path becomes "/Crashes/", at the root of the file system.
    // The getter may return that path but must not create it.
    engine::Application::Configure({});
    // The machine may already have such a folder, so the test compares the state before and after
    // and does not demand that it is absent.
    const bool existed = fs::exists("/Crashes");
    EXPECT_EQ(VQRDef::CrashPath(), "/Crashes/");
    EXPECT_EQ(fs::exists("/Crashes"), existed);
}

struct SdkCase {
    const char* gameLang;
    const char* sdkLang;
    friend void PrintTo(const SdkCase& c, std::ostream* os) { *os << c.gameLang; }
};

class VQRDefSdkLang : public VQRDefTest, public ::testing::WithParamInterface<SdkCase> {};

TEST_P(VQRDefSdkLang, MapsTheGameLanguage) {
    // GetSdkLang reads the static game language at the call, so setting it here is all the
    // preparation needed.
    VQRCore::GameLang = GetParam().gameLang;
    EXPECT_EQ(VQRDef::GetSdkLang(), GetParam().sdkLang);
}

// Both Chinese codes map to "zh_TW". Codes without a mapping of their own, such as "es_mx", fall
// back to "en_EN". The match is case-sensitive, which is why "ZH_TW" falls back as well.
INSTANTIATE_TEST_SUITE_P(Langs, VQRDefSdkLang,
                         ::testing::Values(SdkCase{"zh_tw", "zh_TW"}, SdkCase{"zh_cn", "zh_TW"},
                                           SdkCase{"de_de", "de_DE"}, SdkCase{"fr_fr", "fr_FR"},
                                           SdkCase{"ja_jp", "ja_JP"}, SdkCase{"ko_kr", "ko_KR"},
                                           SdkCase{"ru_ru", "ru_RU"}, SdkCase{"es_es", "es_ES"},
                                           SdkCase{"tr_tr", "tr_TR"}, SdkCase{"en_us", "en_EN"},
                                           SdkCase{"en_en", "en_EN"}, SdkCase{"es_mx", "en_EN"},
                                           SdkCase{"ZH_TW", "en_EN"}),
                         [](const auto& info) { return std::string(info.param.gameLang); });

}  // namespace
