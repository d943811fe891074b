/*
 * Checks which manifest entries LazyDownloadMarkers stores in PlayerPrefs, under which key, and in
 * what form. An entry's type selects the key prefix and its path completes the key; entries that
 * do not qualify must return false and store nothing. Each test works on preferences in its own
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "resources/downloads/LazyDownloadMarkers.h"
#include "tests/support/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;
using engine::PlayerPrefs;

class Markers : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ApplicationInfo info;
        info.persistentDataPath = dir.str();
        engine::Application::Configure(info);
        // The reload comes after Configure, so that the preferences start from the new data path
        // and keep nothing from an earlier test.
        PlayerPrefs::ReloadForTests();
    }
    void TearDown() override {
        engine::Application::Configure({});
        PlayerPrefs::ReloadForTests();
    }
    testsupport::TempDir dir;
};

struct MarkerCase {
    std::string entry;
    std::string key;  // empty: no marker
};

TEST_F(Markers, OnlyLazyKindsAreMarkedUnderTheirPrefix) {
    // The rejected rows cover other types, a type given as text, a missing type or path, and an
    // entry that is no object. 4294967300 is 2 to the power of 32 plus 4: cut down to 32 bits it
    // would become 4 and wrongly count as lazy.
    const std::vector<MarkerCase> cases = {
        {R"({"path":"s/a.lua","type":2})", "__lazy_lua_download__s/a.lua"},
        {R"({"path":"z/b.bytes","type":3})", "__lazy_lz4_download__z/b.bytes"},
        {R"({"path":"w/c.bytes","type":4})", "__lazy_web_download__w/c.bytes"},
        {R"({"path":"o/d.bytes","type":0})", ""},
        {R"({"path":"o/e.bytes","type":1})", ""},
        {R"({"path":"o/f.bytes","type":5})", ""},
        {R"({"path":"o/g.bytes","type":"4"})", ""},
        {R"({"path":"o/h.bytes"})", ""},
        {R"({"path":"o/i.bytes","type":4294967300})", ""},
        {R"({"type":4})", ""},
        {R"([4])", ""},
    };
    for (const MarkerCase& c : cases) {
        const Json entry = Json::parse(c.entry);
        EXPECT_EQ(LazyDownloadMarkers::SetLazyDownload("3.1.0", entry), !c.key.empty()) << c.entry;
        if (c.key.empty()) continue;
        const Json stored = Json::parse(PlayerPrefs::GetString(c.key));
        EXPECT_EQ(stored["path"], entry["path"]) << c.entry;
        EXPECT_EQ(stored["version"], "3.1.0") << c.entry;
    }
    // The rejected entries that have a path are looked up under all three prefixes, so a marker
    // stored under the wrong kind is found too.
    for (const char* path : {"o/d.bytes", "o/e.bytes", "o/f.bytes", "o/g.bytes", "o/h.bytes", "o/i.bytes"}) {
        for (const char* prefix : {"__lazy_lua_download__", "__lazy_lz4_download__", "__lazy_web_download__"}) {
            EXPECT_FALSE(PlayerPrefs::HasKey(std::string(prefix) + path)) << path;
        }
    }
}

TEST_F(Markers, TheMarkerIsTheEntryWithItsVersionAndIsNotSaved) {
    const Json entry = Json::parse(R"({"path":"w/a.bytes","md5":"ab","type":4,"res":"w/a","size":3,)"
                                   R"("version":"old","group":"g"})");
    ASSERT_TRUE(LazyDownloadMarkers::SetLazyDownload("2.0.0", entry));
    // The stored text is compared exactly. The new version replaces "old" at its place between
    // size and group, so the order of the entry's keys is kept.
    EXPECT_EQ(PlayerPrefs::GetString("__lazy_web_download__w/a.bytes"),
              R"({"path":"w/a.bytes","md5":"ab","type":4,"res":"w/a","size":3,"version":"2.0.0","group":"g"})");
    // The version is set on a copy; the caller's entry stays as it was.
    EXPECT_EQ(entry["version"], "old");
    // The marker exists in memory only until someone saves the preferences.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json"));
}

}  // namespace
