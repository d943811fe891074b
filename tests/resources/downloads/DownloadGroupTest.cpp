/*
 * Checks downloads of bundles on demand, started as named groups with one end callback and one
 * progress callback. SetUp puts the bodies on a test server and marks the bundles as pending in
 * the player preferences; a finished download removes the mark and leaves the file in the data
 * folder. The tests start a group, run frames until it ends, and then compare callbacks, files,
 * marks and the server's request counts. Throttling keeps a group running long enough to be
 * observed or interrupted.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/VQRDef.h"
#include "engine/scene/Time.h"
#include "engine/services/PlayerPrefs.h"
#include "tests/support/DownloadFixture.h"

namespace {

using downloadfixture::DownloadTest;
using downloadfixture::Pattern;
using testsupport::Fault;
namespace fs = std::filesystem;

// Bundles a and b are marked for lazy download and only on the content server; c is on the device.
class DownloadGroups : public DownloadTest {
protected:
    void SetUp() override {
        DownloadTest::SetUp();
        packfixture::SourceFolder source = Source();
        source.TextBundle("ui/c.bytes");
        Install(source);
        for (const char* name : {"a", "b"}) {
            const std::string url = std::string("ui/") + name + ".bytes";
            // The pattern is seeded with the name's letter, so the bodies of a and b differ and a
            // mix-up would be noticed. Each has 120'000 bytes, which gives the group total of
            // 240'000 checked below.
            const std::string body = Pattern(120'000, static_cast<unsigned>(name[0]));
            const std::string md5 = server.AddResource(name, body);
            // The server path joins name and md5, so faults and request counts need this string
            // and not the bundle's url.
            paths[name] = "/" + std::string(name) + "." + md5;
            nlohmann::json entry = {{"path", url}, {"md5", md5}, {"type", 4}, {"res", name}, {"size", body.size()}};
            // This entry is what makes a bundle pending. A bundle without one, such as c, counts
            // as present and is not requested.
            engine::PlayerPrefs::SetString(Key(url), entry.dump());
            bodies[url] = body;
        }
    }

    static std::string Key(const std::string& url) { return std::string(VQRDef::LazyWebDownloadPrefix) + url; }
    // Applies to both bodies. At 300'000 bytes per second, one of 120'000 bytes takes about 0.4
    // seconds.
    void Throttle(int bytesPerSecond) {
        for (const auto& [name, path] : paths)
            server.SetFault(path, Fault{.kind = Fault::Kind::Throttled, .bytesPerSecond = static_cast<std::size_t>(bytesPerSecond)});
    }

    struct Reports {
        std::vector<DownloadStatus> done;
        std::vector<std::tuple<float, float, int>> progress;  // (game time, fraction, total)
    };
    // The callbacks hold a reference to the reports, which must therefore outlive the group, or at
    // least its last possible call.
    DownloadDelegate Done(Reports& reports) {
        return [&reports](DownloadStatus status) { reports.done.push_back(status); };
    }
    DownloadGroupProgressDelegate Progress(Reports& reports) {
        return [&reports](float fraction, int total) { reports.progress.emplace_back(engine::Time::time(), fraction, total); };
    }

    std::map<std::string, std::string> paths, bodies;
    const std::vector<std::string> lazy{"ui/a.bytes", "ui/b.bytes"};
};

TEST_F(DownloadGroups, UnmarkedBundlesEndAfterOneFrameWithSuccessAndNoProgress) {
    Reports reports;
    module->DownloadABsAsync("g", {"ui/c.bytes"}, Done(reports), Progress(reports), 0.5f);
    // Even with nothing to download, the result does not arrive inside the call but with the next
    // frame.
    EXPECT_TRUE(reports.done.empty());
    Frames(1);
    EXPECT_EQ(reports.done, std::vector<DownloadStatus>{DownloadStatus::Success});
    EXPECT_TRUE(reports.progress.empty());
    EXPECT_FALSE(module->IsDownloadGroupRunning("g"));
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(DownloadGroups, SummedProgressAtTheIntervalThenSuccess) {
    Throttle(300'000);
    Reports reports;
    // The list has a twice and contains c, which is on the device. The total must still be
    // 240'000: a counts once and c adds nothing.
    module->DownloadABsAsync("g", {"ui/a.bytes", "ui/c.bytes", "ui/b.bytes", "ui/a.bytes"}, Done(reports),
                             Progress(reports), 0.5f);
    ASSERT_TRUE(FramesUntil([&] { return !reports.done.empty(); }, 0.05f));
    EXPECT_EQ(reports.done, std::vector<DownloadStatus>{DownloadStatus::Success});
    ASSERT_GE(reports.progress.size(), 2u);
    for (std::size_t i = 0; i < reports.progress.size(); ++i) {
        const auto [time, fraction, total] = reports.progress[i];
        EXPECT_EQ(total, 240'000);
        if (i == 0) continue;
        // Reports are at least the interval apart in game time. The small tolerance absorbs float
        // rounding.
        EXPECT_GE(time - std::get<0>(reports.progress[i - 1]), 0.5f - 1e-4f);
        EXPECT_GE(fraction, std::get<1>(reports.progress[i - 1]));
    }
    EXPECT_FLOAT_EQ(std::get<1>(reports.progress.back()), 1.0f);
    for (const std::string& url : lazy) {
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(Key(url))) << url;
        EXPECT_TRUE(ReadFile(dataRes() / url) == bodies[url]) << url;
    }
    // One request per file shows that the repeated url did not cause a second download.
    for (const auto& [name, path] : paths) EXPECT_EQ(server.CountRequests("GET", path), 1) << name;
}

TEST_F(DownloadGroups, AFailedMemberFailsTheGroupAndTheOthersAreKept) {
    server.SetFault(paths["b"], Fault{.kind = Fault::Kind::NotFound});
    Reports reports;
    module->DownloadABsAsync("g", lazy, Done(reports), nullptr, 0);
    ASSERT_TRUE(FramesUntil([&] { return !reports.done.empty(); }));
    EXPECT_EQ(reports.done, std::vector<DownloadStatus>{DownloadStatus::Failed});
    EXPECT_TRUE(fs::exists(dataRes() / "ui/a.bytes"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(Key("ui/a.bytes")));
    EXPECT_FALSE(fs::exists(dataRes() / "ui/b.bytes"));
    // The failed bundle keeps its mark and so stays pending, while a is complete and unmarked.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(Key("ui/b.bytes")));
}

TEST_F(DownloadGroups, ARunningGroupStartsOnceAndKeepsTheProgressItCapturedAfterRemoval) {
    Throttle(400'000);
    Reports first, second, third;
    module->DownloadABsAsync("g", lazy, Done(first), Progress(first), 0);
    // The group is running, so this call only registers callbacks. The task goes on reporting to
    // the progress callback it was started with, which is why second.progress stays empty.
    module->DownloadABsAsync("g", lazy, Done(second), Progress(second), 0);
    Frames(1);
    // Drops the end callbacks of the first two calls, so neither is told of the result. The
    // download and its captured progress callback carry on.
    module->RemoveDownloadCallback("g");
    EXPECT_TRUE(module->IsDownloadGroupRunning("g"));
    // The group runs already: these callbacks are registered, no second task starts.
    module->DownloadABsAsync("g", lazy, Done(third), Progress(third), 0);
    ASSERT_TRUE(FramesUntil([&] { return !module->IsDownloadGroupRunning("g"); }));
    EXPECT_TRUE(first.done.empty());
    EXPECT_GT(first.progress.size(), 1u);
    EXPECT_TRUE(second.done.empty());
    EXPECT_TRUE(second.progress.empty());
    // Registered after the removal, so this end callback is the one still there when the group
    // finishes. Its progress callback came too late to be captured.
    EXPECT_EQ(third.done, std::vector<DownloadStatus>{DownloadStatus::Success});
    EXPECT_TRUE(third.progress.empty());
    for (const auto& [name, path] : paths) EXPECT_EQ(server.CountRequests("GET", path), 1) << name;
}

TEST_F(DownloadGroups, AResetSilencesTheGroupWhileItsDownloadsGoOn) {
    Throttle(400'000);
    Reports reports;
    module->DownloadABsAsync("g", lazy, Done(reports), Progress(reports), 0);
    Frames(1);
    // Progress may already have been reported in the first frame, so the later check is against
    // this number and not against zero.
    const std::size_t progressBefore = reports.progress.size();
    ResModule::Reset();
    EXPECT_FALSE(module->IsDownloadGroupRunning("g"));
    // The group is no longer known, so its end cannot be awaited through the module. The files
    // appearing on disk show that the downloads finished.
    ASSERT_TRUE(FramesUntil([&] { return fs::exists(dataRes() / "ui/a.bytes") && fs::exists(dataRes() / "ui/b.bytes"); }));
    // Two more frames give a late callback time to arrive before the silence is checked.
    Frames(2);
    EXPECT_TRUE(reports.done.empty());
    EXPECT_EQ(reports.progress.size(), progressBefore);
}

}  // namespace
