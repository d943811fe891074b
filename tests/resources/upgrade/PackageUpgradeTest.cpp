/*
 * Runs PackageUpgrade::CheckPkgUpdate on a temporary device and checks its outcome, the data tree,
 * the saved settings and the lazy-download markers. The tests install a package, store the
 * settings of an earlier start and fill the data tree, then run the check and read the results
 * back, mostly from disk. Upgrade covers a complete reconciliation, StartDecision whether one is
 * due, and BadList what happens when a list cannot be read. Install has to come before Stored,
 * because it sets the persistent data path and reloads the settings.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/services/Debug.h"
#include "engine/services/PlayerPrefs.h"
#include "resources/upgrade/PackageUpgrade.h"
#include "tests/resources/upgrade/UpgradeFixture.h"
#include "tests/support/EngineLogCapture.h"

namespace upgradetest {
namespace {

using engine::PlayerPrefs;
using Outcome = PackageUpgrade::Outcome;

// An upgrade from 1.0.3 to 1.1.0 over a data tree that holds a copy of every listed file.
class Upgrade : public UpgradeTest {
protected:
    void SetUp() override {
        // Data digests are upper-case where the package's are lower-case: still the same file.
        const std::vector<Entry> dataList = {
            {"ui/changed.bytes", "00aa", 0},      {"scripts/changed.lua", "01aa", 2},
            {"scripts/same.lua", "02BB", 2},      {"web/changed.bytes", "03aa", 4},
            {"web/same.bytes", "04BB", 4},        {"ui/same.bytes", "05BB", 0},
            {"ui/first_same.bytes", "06bb", 0},   {"ui/first_same.bytes", "06aa", 0},
            {"ui/first_changed.bytes", "07aa", 0}, {"ui/first_changed.bytes", "07bb", 0},
        };
        // Two paths occur twice in the data list to pin down that the first occurrence counts.
        // ui/first_same.bytes has 06bb, then 06aa; the package's 06bb equals the first, so the
        // file stays. ui/first_changed.bytes has 07aa, then 07bb; the package's 07bb equals only
        // the second, so the file is deleted.
        packageList = {
            {"ui/changed.bytes", "00bb", 0},
            {"scripts/changed.lua", "01bb", 2},
            {"scripts/same.lua", "02bb", 2},
            {"web/changed.bytes", "03bb", 4, {{"group", "battle"}}},
            {"web/same.bytes", "04bb", 4},
            {"ui/same.bytes", "05bb", 0},
            {"ui/first_same.bytes", "06bb", 0},
            {"ui/first_changed.bytes", "07bb", 0},
            {"lz/new.bytes", "08bb", 3},
        };
        packageText = listText(packageList);
        Install("1.1.0", packageText);
        Stored("1.0.3", "1.0.3", "arm64");
        // These three hold values other than the reset ones, so that a test can tell a reset from
        // a key that was left alone.
        PlayerPrefs::SetString("__tmp__version__", "1.0.9");
        PlayerPrefs::SetInt("__IOS32__FIRST__UPDATED__", 1);
        PlayerPrefs::SetInt("__IS__UPDATING__", 1);
        ASSERT_TRUE(PlayerPrefs::Save());

        put(res("version.json"), listText(dataList));
        for (const Entry& entry : packageList) PutData(entry.path);
        PutData("extra/unlisted.bytes");
        PutData("src/main.lua");
        PutData("sdkchat/emoji.png");
        put(data() / "__tmp__res__/part.bin", "partial");
        for (const char* name : {"download.db", "download_tmp.db", "download_tmp.db-journal", "keep.db"}) {
            put(data() / "Databases" / name, "db");
        }
    }

    // The reference points into packageList and is good only until that list changes. An unknown
    // path throws, which fails the test instead of comparing against a wrong entry.
    const Entry& Listed(const std::string& path) const {
        for (const Entry& entry : packageList) {
            if (entry.path == path) return entry;
        }
        throw std::logic_error("not listed: " + path);
    }

    std::vector<Entry> packageList;
    std::string packageText;
};

TEST_F(Upgrade, DeletesChangedFilesAndMarksLazyEntries) {
    EXPECT_EQ(PackageUpgrade::CheckPkgUpdate(), Outcome::Reconciled);

    // lz/new.bytes has no entry in the data list, which counts as changed, so the copy on disk
    // goes. src and sdkchat go as whole folders although neither list names them, while
    // extra/unlisted.bytes, equally unlisted, stays.
    for (const char* gone : {"ui/changed.bytes", "scripts/changed.lua", "web/changed.bytes", "lz/new.bytes",
                             "ui/first_changed.bytes", "src", "sdkchat"}) {
        EXPECT_FALSE(InData(gone)) << gone;
    }
    for (const char* kept : {"scripts/same.lua", "web/same.bytes", "ui/same.bytes", "ui/first_same.bytes",
                             "extra/unlisted.bytes"}) {
        EXPECT_TRUE(InData(kept)) << kept;
    }
    EXPECT_FALSE(fs::exists(data() / "__tmp__res__"));
    for (const char* gone : {"download.db", "download_tmp.db", "download_tmp.db-journal"}) {
        EXPECT_FALSE(fs::exists(data() / "Databases" / gone)) << gone;
    }
    EXPECT_TRUE(fs::exists(data() / "Databases/keep.db"));

    // Unchanged scripts are marked on every reconciliation; unchanged bundles and ordinary files never.
    const std::map<std::string, nlohmann::json> expected = {
        {"__lazy_lua_download__scripts/changed.lua", Marked(Listed("scripts/changed.lua"), "1.1.0")},
        {"__lazy_lua_download__scripts/same.lua", Marked(Listed("scripts/same.lua"), "1.1.0")},
        {"__lazy_web_download__web/changed.bytes", Marked(Listed("web/changed.bytes"), "1.1.0")},
        {"__lazy_lz4_download__lz/new.bytes", Marked(Listed("lz/new.bytes"), "1.1.0")},
    };
    EXPECT_EQ(SavedMarkers(), expected);
    EXPECT_EQ(SavedMarkers().at("__lazy_web_download__web/changed.bytes")["group"], "battle");
}

TEST_F(Upgrade, ResetsUpdateStateAndAdoptsThePackageList) {
    ASSERT_EQ(PackageUpgrade::CheckPkgUpdate(), Outcome::Reconciled);

    const Json saved = SavedPrefs();
    EXPECT_EQ(saved["__version__"], "1.1.0");
    // A flag that is already stored keeps its value; the NoAabFlag case below shows it being
    // filled in when absent.
    EXPECT_EQ(saved["__aabflag__"], "1.0.3");
    EXPECT_EQ(saved["__currarch__"], "arm64");
    EXPECT_EQ(saved["__tmp__version__"], "");
    EXPECT_EQ(saved["__IOS32__FIRST__UPDATED__"], 0);
    EXPECT_EQ(saved["__IS__UPDATING__"], 0);
    // Compares the text itself, so the package list has to be copied as it is and not parsed and
    // written again.
    EXPECT_EQ(contentOf(res("version.json")), packageText);
}

TEST_F(Upgrade, ASecondStartChangesNothing) {
    ASSERT_EQ(PackageUpgrade::CheckPkgUpdate(), Outcome::Reconciled);
    PutData("web/changed.bytes", "fetched after the upgrade");
    // A reconciliation deletes src whatever the lists say, so this file would not survive a second
    // one.
    PutData("src/main.lua", "fetched after the upgrade");
    PlayerPrefs::DeleteKey("__lazy_web_download__web/changed.bytes");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Taken after Save, because the snapshot includes prefs.json and thus covers the settings and
    // markers as well as the files.
    const auto before = snapshot(data());

    EXPECT_EQ(PackageUpgrade::CheckPkgUpdate(), Outcome::Skipped);
    EXPECT_EQ(snapshot(data()), before);
}

TEST_F(Upgrade, WithoutADataListEveryEntryCountsAsChanged) {
    fs::remove(res("version.json"));

    ASSERT_EQ(PackageUpgrade::CheckPkgUpdate(), Outcome::Reconciled);
    for (const Entry& entry : packageList) EXPECT_FALSE(InData(entry.path)) << entry.path;
    EXPECT_TRUE(InData("extra/unlisted.bytes"));
    const auto markers = SavedMarkers();
    // The five are the entries of type 2, 3 and 4: two scripts, two web bundles and one lz bundle.
    // The four ui entries have type 0 and are deleted without a marker.
    EXPECT_EQ(markers.size(), 5u);
    EXPECT_TRUE(markers.count("__lazy_web_download__web/same.bytes"));
    EXPECT_FALSE(markers.count("__lazy_web_download__ui/same.bytes"));
}

TEST_F(Upgrade, MarkersReachTheDiskBeforeAnyFileIsDeleted) {
    PackageUpgrade::Options options;
    std::map<std::string, nlohmann::json> markersAtSeam;
    bool changedFilePresent = false;
    // SavedMarkers reads prefs.json and not the settings in memory, so the callback records what a
    // crash at this point would leave behind.
    options.afterMarkersSaved = [&] {
        markersAtSeam = SavedMarkers();
        changedFilePresent = InData("web/changed.bytes");
    };

    ASSERT_EQ(PackageUpgrade::CheckPkgUpdate(options), Outcome::Reconciled);
    EXPECT_TRUE(changedFilePresent);
    // Equal sets mean that no marker is added, altered or dropped once the deletions have begun.
    EXPECT_EQ(markersAtSeam, SavedMarkers());
}

TEST_F(Upgrade, FailingToSaveTheMarkersDeletesNothing) {
    // A folder in the settings file's place makes every save fail.
    fs::remove(data() / "prefs.json");
    put(data() / "prefs.json/blocker", "x");
    const auto before = snapshot(data());

    EXPECT_EQ(PackageUpgrade::CheckPkgUpdate(), Outcome::Failed);
    EXPECT_EQ(snapshot(data()), before);
}

TEST_F(Upgrade, PathsOutsideTheDataTreeAreNotDeleted) {
    put(dir.path() / "victim.txt", "keep");
    // Three steps up from data/Bundles/Android lead to the temporary folder itself, so this names
    // victim.txt. The next entry reaches the same file by its absolute path, which replaces the
    // base folder when joined with std::filesystem. Neither is in the data list, so both count as
    // changed and would be due for deletion.
    packageList.push_back({"../../../victim.txt", "09bb", 0});
    packageList.push_back({(dir.path() / "victim.txt").string(), "0abb", 0});
    // A second Install replaces the package folder only; the data tree and the settings saved in
    // SetUp remain.
    Install("1.1.0", listText(packageList));

    EXPECT_EQ(PackageUpgrade::CheckPkgUpdate(), Outcome::Reconciled);
    EXPECT_EQ(contentOf(dir.path() / "victim.txt"), "keep");
}

// Whether a start reconciles, by the stored version, the AAB flag and the stored architecture,
// for an app of version 2.0.0 in a 64-bit process.
struct StartCase {
    const char* name;
    // An empty string in this or the next two fields means that the key is not stored at all,
    // since Stored skips it.
    const char* storedVersion;
    const char* aabFlag;
    const char* arch;
    bool runs;
    const char* aabAfter;
    // A skipped start also fills in a missing architecture, but an existing value that differs
    // only in case keeps its spelling.
    const char* archAfter;
    // GoogleTest finds PrintTo through the argument's type and shows the case name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class StartDecision : public UpgradeTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartDecision, ReconcilesOnlyWhenDue) {
    const StartCase& c = GetParam();
    // The digests differ between the two lists, so ui/a.bytes disappears exactly when a
    // reconciliation runs.
    Install("2.0.0", listText({{"ui/a.bytes", "new", 0}}));
    Stored(c.storedVersion, c.aabFlag, c.arch);
    put(res("version.json"), listText({{"ui/a.bytes", "old", 0}}));
    PutData("ui/a.bytes");

    EXPECT_EQ(PackageUpgrade::CheckPkgUpdate(), c.runs ? Outcome::Reconciled : Outcome::Skipped);
    EXPECT_EQ(InData("ui/a.bytes"), !c.runs);
    const Json saved = SavedPrefs();
    // A fresh installation is skipped without storing a version, so the default "" stands in for
    // the absent key.
    EXPECT_EQ(saved.value("__version__", ""), c.runs ? "2.0.0" : c.storedVersion);
    EXPECT_EQ(saved.value("__aabflag__", ""), c.aabAfter);
    EXPECT_EQ(saved.value("__currarch__", ""), c.archAfter);
}

// "2.0" has fewer parts than "2.0.0" and counts as older, so it runs; "10.0.0" is newer as a
// number though it sorts lower as text, so it is skipped. With equal versions, a missing AAB flag
// or a stored "arm" in this 64-bit process is enough to run.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartDecision,
    ::testing::Values(StartCase{"FreshInstallation", "", "", "", false, "2.0.0", "arm64"},
                      StartCase{"SameVersion", "2.0.0", "2.0.0", "arm64", false, "2.0.0", "arm64"},
                      StartCase{"OlderVersion", "1.9.9", "1.9.9", "arm64", true, "1.9.9", "arm64"},
                      StartCase{"FewerVersionParts", "2.0", "2.0", "arm64", true, "2.0", "arm64"},
                      StartCase{"NumericNotTextual", "10.0.0", "10.0.0", "arm64", false, "10.0.0", "arm64"},
                      StartCase{"NewerVersion", "2.1.0", "2.1.0", "arm64", false, "2.1.0", "arm64"},
                      StartCase{"NoAabFlag", "2.0.0", "", "arm64", true, "2.0.0", "arm64"},
                      StartCase{"ArchitectureSwitch", "2.0.0", "2.0.0", "arm", true, "2.0.0", "arm64"},
                      StartCase{"ArchitectureInOtherCase", "2.0.0", "2.0.0", "ARM64", false, "2.0.0", "ARM64"},
                      StartCase{"NoStoredArchitecture", "2.0.0", "2.0.0", "", false, "2.0.0", "arm64"}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

TEST_F(UpgradeTest, ArchitectureSwitchReconcilesOnceAgainstThe64BitList) {
    const std::string list64 = listText({{"ui/a.bytes", "64", 0}, {"ui/b.bytes", "b", 0}});
    const std::string list32 = listText({{"ui/a.bytes", "32", 0}, {"ui/b.bytes", "b", 0}});
    Install("1.4.0", list64, list32);
    // Stored and installed versions are equal and the flag is set, which leaves the architecture
    // as the only reason to reconcile.
    Stored("1.4.0", "1.4.0", "arm");
    put(res("version.json"), list32);
    PutData("ui/a.bytes");
    PutData("ui/b.bytes");

    ASSERT_EQ(PackageUpgrade::CheckPkgUpdate(), Outcome::Reconciled);
    EXPECT_FALSE(InData("ui/a.bytes"));
    EXPECT_TRUE(InData("ui/b.bytes"));
    EXPECT_EQ(contentOf(res("version.json")), list64);
    EXPECT_EQ(SavedPrefs()["__currarch__"], "arm64");

    // Had the new architecture not been saved, the next start would reconcile again and delete
    // this file.
    PutData("src/main.lua");
    EXPECT_EQ(PackageUpgrade::CheckPkgUpdate(), Outcome::Skipped);
    EXPECT_TRUE(InData("src/main.lua"));
}

TEST_F(UpgradeTest, A32BitProcessReadsAndAdoptsThe32BitList) {
    const std::string list64 = listText({{"web/a.bytes", "64", 4}});
    const std::string list32 = listText({{"web/a.bytes", "32", 4}});
    Install("1.5.0", list64, list32);
    Stored("1.4.0", "1.4.0", "arm");
    put(res("version.json"), list32);
    PutData("web/a.bytes");

    PackageUpgrade::Options options;
    // Makes the check act as a 32-bit process. The 32-bit list equals the data list, so nothing is
    // deleted or marked; reading the 64-bit list would compare "64" with "32" and do both.
    options.pointerBytes = 4;
    ASSERT_EQ(PackageUpgrade::CheckPkgUpdate(options), Outcome::Reconciled);
    EXPECT_TRUE(InData("web/a.bytes"));
    EXPECT_TRUE(SavedMarkers().empty());
    EXPECT_EQ(contentOf(res("version.json")), list32);
    EXPECT_EQ(SavedPrefs()["__currarch__"], "arm");
}

// A list that cannot be read leaves the device exactly as it was, so the next start tries again.
struct BadListCase {
    const char* name;
    std::string packageList;
    // Without a value no data list is written. That alone is no error, as it merely makes every
    // entry count as changed, so those cases fail because of the package list.
    std::optional<std::string> dataList;
    friend void PrintTo(const BadListCase& c, std::ostream* os) { *os << c.name; }
};

class BadList : public UpgradeTest, public ::testing::WithParamInterface<BadListCase> {};

TEST_P(BadList, ChangesNothing) {
    const BadListCase& c = GetParam();
    // The package is newer than the stored 2.0.0, so a reconciliation is due and the lists have to
    // be read.
    Install("3.0.0", c.packageList);
    Stored("2.0.0", "2.0.0", "arm64");
    if (c.dataList) put(res("version.json"), *c.dataList);
    PutData("web/a.bytes");
    PutData("src/main.lua");
    const auto before = snapshot(data());
    testsupport::EngineLogCapture log;

    EXPECT_EQ(PackageUpgrade::CheckPkgUpdate(), Outcome::Failed);
    EXPECT_EQ(snapshot(data()), before);
    // The snapshot covers only the disk. These two look at the settings in memory, where a
    // leftover change could be written by a later Save.
    EXPECT_FALSE(PlayerPrefs::HasKey("__lazy_web_download__web/a.bytes"));
    EXPECT_EQ(PlayerPrefs::GetString("__version__"), "2.0.0");
    EXPECT_GE(log.count(engine::LogType::Error), 1u);
}

// A readable package list, so that the cases using it can fail only because of their data list.
const std::string kGoodList = R"({"resources":[{"path":"web/a.bytes","md5":"new","type":4}]})";

INSTANTIATE_TEST_SUITE_P(
    Cases, BadList,
    ::testing::Values(BadListCase{"NoPackageList", "", std::nullopt},
                      BadListCase{"PackageListNotJson", R"({"resources":[)", std::nullopt},
                      BadListCase{"PackageListWithoutResources", R"({"files":[]})", std::nullopt},
                      BadListCase{"PackageListNotAnObject", R"([{"path":"web/a.bytes"}])", std::nullopt},
                      BadListCase{"EntryWithoutPath", R"({"resources":[{"md5":"x","type":4}]})", std::nullopt},
                      BadListCase{"DigestNotText", R"({"resources":[{"path":"web/a.bytes","md5":5}]})", std::nullopt},
                      BadListCase{"TypeNotInteger", R"({"resources":[{"path":"web/a.bytes","type":"4"}]})",
                                  std::nullopt},
                      BadListCase{"DataListTruncated", kGoodList, R"({"resources":[{"path":"web/a.b)"},
                      BadListCase{"DataListEntryNotObject", kGoodList, R"({"resources":["web/a.bytes"]})"}),
    [](const ::testing::TestParamInfo<BadListCase>& info) { return info.param.name; });

}  // namespace
}  // namespace upgradetest
