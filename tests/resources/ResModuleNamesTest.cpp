/*
 * Checks the pure name rules of ResModule, from asset path to bundle path and to asset name,
 * without any files on disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VQRConf.h"
#include "resources/ResModule.h"

namespace {

struct NameCase {
    const char* abDirs;
    std::string url;
    bool isAB;
    std::string bundle;
};

TEST(ResModuleNames, BundleUrlGroupsListedFoldersOnly) {
    // A listed folder drops the last path part, so A/B/x becomes a/b.bytes. Matching is
    // case-sensitive, as "a" does not cover A/B/C/x. A path already marked as a bundle comes back
    // unchanged.
    const std::vector<NameCase> cases = {
        {R"(["A"])", "A/B/x", false, "a/b.bytes"},
        {R"(["A"])", "A/B/C/x", false, "a/b/c.bytes"},
        {R"(["a"])", "A/B/C/x", false, "a/b/c/x.bytes"},
        {R"(["A"])", "A/x", false, "a/x.bytes"},
        {R"(["A", ""])", "A/x", false, "a/x.bytes"},
        {R"([])", "A/B/x", false, "a/b/x.bytes"},
        {R"(["A"])", "x.png", false, "x.png.bytes"},
        {R"(["A"])", "A/B/Icon.PNG", false, "a/b.bytes"},
        {R"(["A"])", "UI/Common.bytes", true, "UI/Common.bytes"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.url + " with " + c.abDirs);
        VQRConf::InitConfig(std::string(R"({"ab_dirs": )") + c.abDirs + "}");
        EXPECT_EQ(ResModule::GetABUrl(c.url, c.isAB), c.bundle);
    }
    // The configuration is shared, so the last row's folders must not reach other tests.
    VQRConf::ResetForTests();
}

TEST(ResModuleNames, AssetNameIsTheLowerCaseStem) {
    EXPECT_EQ(ResModule::GetResName("UI/Common/Icon.PNG"), "icon");
    EXPECT_EQ(ResModule::GetResName("UI/Common/icon"), "icon");
    // Only the last extension is cut, and a dot in a folder name does not count as one.
    EXPECT_EQ(ResModule::GetResName("a.b.c"), "a.b");
    EXPECT_EQ(ResModule::GetResName("Folder.v2/Name"), "name");
}

}  // namespace
