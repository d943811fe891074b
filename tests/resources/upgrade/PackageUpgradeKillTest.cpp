/*
 * Simulates a process that dies in the middle of an upgrade. A forked child runs
 * PackageUpgrade::CheckPkgUpdate on the prepared device and exits from the afterMarkersSaved
 * callback. The parent then checks the files the child left, reloads its settings and runs the
 * upgrade to its end. The two share only the disk, so what the parent finds there was really
 * saved.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/services/PlayerPrefs.h"
#include "resources/upgrade/PackageUpgrade.h"
#include "tests/resources/upgrade/UpgradeFixture.h"

namespace upgradetest {
namespace {

using Outcome = PackageUpgrade::Outcome;

constexpr int kDiedAtSeam = 42;
constexpr int kSeamNotReached = 43;

// The process dies between saving the markers and deleting the files: the markers must already
// be on disk, and the next start must finish the job.
class KilledUpgrade : public UpgradeTest {
protected:
    void SetUp() override {
        packageList = {{"web/a.bytes", "a2", 4},   {"web/b.bytes", "b2", 4}, {"lz/c.bytes", "c2", 3},
                       {"scripts/d.lua", "d2", 2}, {"ui/e.bytes", "e2", 0},  {"scripts/same.lua", "f1", 2}};
        Install("2.0.0", listText(packageList));
        Stored("1.0.0", "1.0.0", "arm64");
        put(res("version.json"), listText({{"web/a.bytes", "a1", 4}, {"web/b.bytes", "b1", 4},
                                           {"lz/c.bytes", "c1", 3}, {"scripts/d.lua", "d1", 2},
                                           {"ui/e.bytes", "e1", 0}, {"scripts/same.lua", "f1", 2}}));
        for (const Entry& entry : packageList) PutData(entry.path);
    }

    int RunInChildThatDiesAtSeam() {
        const pid_t child = ::fork();
        if (child == 0) {
            PackageUpgrade::Options options;
            // _exit runs no destructors or exit handlers, so the child ends here without the
            // fixture's TearDown and without any later write.
            options.afterMarkersSaved = [] { ::_exit(kDiedAtSeam); };
            PackageUpgrade::CheckPkgUpdate(options);
            ::_exit(kSeamNotReached);
        }
        int status = 0;
        // A failed fork, a failed wait and a child ended by a signal give -1, which matches
        // neither exit code.
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    std::map<std::string, nlohmann::json> ExpectedMarkers() const {
        std::map<std::string, nlohmann::json> markers;
        for (const Entry& entry : packageList) {
            if (entry.type == 2) markers["__lazy_lua_download__" + entry.path] = Marked(entry, "2.0.0");
            if (entry.type == 3) markers["__lazy_lz4_download__" + entry.path] = Marked(entry, "2.0.0");
            if (entry.type == 4) markers["__lazy_web_download__" + entry.path] = Marked(entry, "2.0.0");
        }
        return markers;
    }

    std::vector<Entry> packageList;
};

TEST_F(KilledUpgrade, LosesNoMarkerAndTheNextStartCompletesTheDeletions) {
    ASSERT_EQ(RunInChildThatDiesAtSeam(), kDiedAtSeam);

    EXPECT_EQ(SavedMarkers(), ExpectedMarkers());
    for (const Entry& entry : packageList) EXPECT_TRUE(InData(entry.path)) << entry.path;
    // The old version is still stored, which makes the next start reconcile again.
    EXPECT_EQ(SavedPrefs()["__version__"], "1.0.0");

    // The settings in the parent's memory date from before the child's save.
    engine::PlayerPrefs::ReloadForTests();
    EXPECT_EQ(PackageUpgrade::CheckPkgUpdate(), Outcome::Reconciled);
    EXPECT_EQ(SavedMarkers(), ExpectedMarkers());
    for (const Entry& entry : packageList) {
        // scripts/same.lua has digest f1 in both lists, so it stays, although as a type 2 entry it
        // is marked too.
        EXPECT_EQ(InData(entry.path), entry.path == "scripts/same.lua") << entry.path;
    }
    EXPECT_EQ(SavedPrefs()["__version__"], "2.0.0");
}

}  // namespace
}  // namespace upgradetest
