/*
 * Runs downloads against the fixture's test server and checks what a caller can observe: how often
 * the callback runs, its status and body, the target file, the log line and the lazy marker. A
 * test gets a downloader from ResDownloader::Loader, adds its callbacks, calls Start, and then
 * runs frames until a condition holds. One static switch chooses between direct and threaded file
 * writing, so each test that depends on it sets it first. The SharedDownloads tests cover the
 * registry through which requests for one url share a downloader, and ResModule::Reset, which
 * empties that registry while transfers may still be running.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/VQRDef.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/threads/ThreadPool.h"
#include "resources/downloads/DownloadFiles.h"
#include "tests/support/DownloadFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/LoopbackPorts.h"

namespace {

using downloadfixture::DownloadTest;
using downloadfixture::Pattern;
using testsupport::Fault;
namespace fs = std::filesystem;

// Memory is chosen by passing an empty target path, and the body then arrives in the callback.
// File and Threaded both pass a target and differ only in the SetUseThreadDownload switch.
enum class Mode { Memory, File, Threaded };

std::string NameOf(Mode mode) { return mode == Mode::Memory ? "memory" : mode == Mode::File ? "file" : "threaded"; }

// One row of the server behaviour table. The last two fields have defaults so that a row names
// them only when it needs them.
struct Behaviour {
    std::string name;
    Fault fault;
    bool succeeds;
    // An empty line skips the log check for that row.
    std::string logLine;  // {url} stands for the download url
    bool refusedPort = false;
    // At 0 the downloader keeps its own timeout, because Download calls SetTimeOut only for values
    // above 0.
    int timeoutSeconds = 0;
};

// Replaces the first placeholder only; 5 is the length of "{url}". A text without the placeholder
// comes back unchanged, so rows with a fixed log line can pass through here too.
std::string WithUrl(std::string text, const std::string& url) {
    const auto at = text.find("{url}");
    if (at != std::string::npos) text.replace(at, 5, url);
    return text;
}

class DownloaderBehaviour : public DownloadTest {
protected:
    // The start values describe a download that never called back: 0 calls and Progress, which
    // matches neither of the final statuses the tests expect.
    struct Result {
        int calls = 0;
        DownloadStatus status = DownloadStatus::Progress;
        AbstractDownloader::ByteArray body;
    };

    // Runs one download up to its first callback and returns what that callback received. A
    // refused request, where Loader gives null, is recorded as a failure and returns the untouched
    // start values instead of crashing the test.
    Result Download(const std::string& url, const std::string& md5, const std::string& target, int timeout) {
        Result result;
        const auto downloader = ResDownloader::Loader(url, md5, target, "", "");
        EXPECT_NE(downloader, nullptr);
        if (!downloader) return result;
        if (timeout > 0) downloader->SetTimeOut(timeout);
        // Counting the calls instead of setting a flag lets the tests tell one callback from two.
        // The body is empty unless the download was made without a target.
        downloader->AddCallback([&](DownloadStatus status, const AbstractDownloader::ByteArray& body) {
            result.calls += 1;
            result.status = status;
            result.body = body;
        });
        downloader->Start();
        EXPECT_TRUE(FramesUntil([&] { return result.calls > 0; })) << url;
        // The wait ends at the first callback. Two more frames give a wrong second one time to
        // arrive before the count is compared with 1.
        Frames(2);
        return result;
    }
};

TEST_F(DownloaderBehaviour, EachServerBehaviourInEachMode) {
    // 2,621,440 bytes are 2.5 MiB.
    const std::string body = Pattern(2'621'440);
    // Each row is run in all three modes, which makes 24 downloads. The stall row holds the
    // headers back for 4000 ms against a timeout of 1 second, so the timeout has to end it. The
    // refused row needs no fault, since its url never reaches the test server.
    const std::vector<Behaviour> behaviours{
        {"good", {}, true, ""},
        {"wrong digest", Fault{.kind = Fault::Kind::WrongBody}, false, "Error: md5 verification failed. url: {url}"},
        {"404", Fault{.kind = Fault::Kind::NotFound}, false, "Http Request code not between 200~400: 404 url: {url}"},
        {"500", Fault{.kind = Fault::Kind::ServerError}, false, "Internal Server Error (url:{url})"},
        {"redirect", Fault{.kind = Fault::Kind::Redirect}, false, "Http Request redirected, not followed: 302 url: {url}"},
        {"truncated", Fault{.kind = Fault::Kind::Truncated}, false, "Http Request State: Error Exception: "},
        {"refused", {}, false, "Http Request State: Error Exception: ", true},
        {"stall", Fault{.kind = Fault::Kind::StallBeforeHeaders, .stallMs = 4000}, false,
         "Http Request State: TimedOut Exception: ", false, 1},
    };
    // Created outside the loops, so that one refusing port serves the refused row of all three
    // modes.
    testsupport::RefusingPort refusing;
    for (const Mode mode : {Mode::Memory, Mode::File, Mode::Threaded}) {
        // The switch is static and outlives a single download, so it is set for every mode, also
        // when that means turning it off.
        AbstractDownloader::SetUseThreadDownload(mode == Mode::Threaded);
        for (const Behaviour& behaviour : behaviours) {
            SCOPED_TRACE(NameOf(mode) + " / " + behaviour.name);
            // The row's index makes the name unique. Subtracting the addresses works because the
            // vector is contiguous and the loop variable is a reference to the element: the 404
            // row in file mode becomes res/file_2.
            const std::string res = "res/" + NameOf(mode) + "_" + std::to_string(&behaviour - behaviours.data());
            // The server offers the resource under its name followed by a dot and this digest,
            // which is how the url and the fault path are built below.
            const std::string md5 = server.AddResource(res, body);
            std::string url = server.BaseUrl() + res + "." + md5;
            // Only the address changes. The digest and the target stay as in the other rows, so
            // the checks below apply without a special case.
            if (behaviour.refusedPort) url = "http://127.0.0.1:" + std::to_string(refusing.port()) + "/" + res;
            // Fault paths start with a slash, while the resource name does not. The fault has to
            // be in place before the download starts.
            server.SetFault("/" + res + "." + md5, behaviour.fault);
            const fs::path target = dataRes() / (res + ".bytes");
            // Older content in the target shows both outcomes: a success must replace it and a
            // failure must leave it as it is.
            if (mode != Mode::Memory) WriteFile(target, "previous");

            const Result result = Download(url, md5, mode == Mode::Memory ? "" : target.string(), behaviour.timeoutSeconds);
            EXPECT_EQ(result.calls, 1);
            EXPECT_EQ(result.status, behaviour.succeeds ? DownloadStatus::Success : DownloadStatus::Failed);
            if (!behaviour.logLine.empty()) {
                EXPECT_TRUE(Logged(WithUrl(behaviour.logLine, url)));
            }
            if (mode == Mode::Memory) {
                // The body pointer is set exactly when the download succeeded. A failure hands
                // over null, not a partial body.
                ASSERT_EQ(result.body != nullptr, behaviour.succeeds);
                if (result.body) {
                    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two bodies of
                    // 2.5 MiB, as EXPECT_EQ would.
                    EXPECT_TRUE(std::string(result.body->begin(), result.body->end()) == body);
                }
                continue;
            }
            // With a target the content goes to disk only, so the callback gets no body even on
            // success.
            EXPECT_EQ(result.body, nullptr);
            // The download is written beside the target under ".tmp". It has to be gone after a
            // success, when it became the target, and after a failure.
            EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
            EXPECT_TRUE(ReadFile(target) == (behaviour.succeeds ? body : std::string("previous")));
        }
    }
}

// A disk that fills up part-way through the body: the old target stays, no part of the new one
// is left, and the one callback reports the failure.
TEST_F(DownloaderBehaviour, AWriteFailingMidStreamMovesNothingIntoPlace) {
    const std::string body = Pattern(2'621'440);
    for (const Mode mode : {Mode::File, Mode::Threaded}) {
        SCOPED_TRACE(NameOf(mode));
        AbstractDownloader::SetUseThreadDownload(mode == Mode::Threaded);
        const std::string res = "res/full_" + NameOf(mode);
        const std::string md5 = server.AddResource(res, body);
        const std::string url = server.BaseUrl() + res + "." + md5;
        const fs::path target = dataRes() / (res + ".bytes");
        WriteFile(target, "previous");
        Result result;
        {
            // The limit is below the body's 2,621,440 bytes, so the write breaks off with more
            // than a million bytes still to come. The inner block ends the limit before the checks
            // run.
            const testsupport::FileSizeLimit full(1'500'000);
            result = Download(url, md5, target.string(), 0);
        }
        EXPECT_EQ(result.calls, 1);
        EXPECT_EQ(result.status, DownloadStatus::Failed);
        // The log has to name the write as the cause. A digest message here would mean that the
        // cut-off file had been taken for a complete one.
        EXPECT_TRUE(Logged("Error: io failed. url: " + url));
        EXPECT_EQ(ReadFile(target), "previous");
        EXPECT_FALSE(fs::exists(target.string() + ".tmp")) << "the part written is not left behind";
    }
}

// Without a digest no later check could notice a wrong body. A followed redirect would therefore
// store the content of another file under the requested name and report success.
TEST_F(DownloaderBehaviour, AnEmptyDigestAcceptsAnyBodyButNotARedirect) {
    server.Serve("/plain.txt", "plain body");
    server.Serve("/moved.txt", "the real file");
    server.SetFault("/moved.txt", Fault{.kind = Fault::Kind::Redirect, .location = "/plain.txt"});
    EXPECT_EQ(Download(server.BaseUrl() + "plain.txt", "", "", 0).status, DownloadStatus::Success);
    const fs::path target = dataRes() / "moved.txt";
    EXPECT_EQ(Download(server.BaseUrl() + "moved.txt", "", target.string(), 0).status, DownloadStatus::Failed);
    EXPECT_FALSE(fs::exists(target));
    // The one request is the first download above. A second would show that the redirect had been
    // followed.
    EXPECT_EQ(server.CountRequests("GET", "/plain.txt"), 1);
}

// The stale text is longer than "fresh", so appending to it or overwriting it in place would leave
// extra bytes in the target. The digest is empty, so only the comparison of the content can reveal
// that.
TEST_F(DownloaderBehaviour, AStaleTmpFromAnEarlierRunIsDeletedBeforeTheRequest) {
    server.Serve("/fresh.bin", "fresh");
    const fs::path target = dataRes() / "fresh.bin";
    WriteFile(target.string() + ".tmp", "stale half of an older download");
    for (const bool threaded : {false, true}) {
        AbstractDownloader::SetUseThreadDownload(threaded);
        EXPECT_EQ(Download(server.BaseUrl() + "fresh.bin", "", target.string(), 0).status, DownloadStatus::Success);
        EXPECT_EQ(ReadFile(target), "fresh");
        // Puts a stale file in the way of the next pass, which writes on the pool.
        WriteFile(target.string() + ".tmp", "stale again");
    }
}

// The marker belongs to the name given as Loader's fourth argument. Only a success may remove it,
// so a failing download with the same name runs first.
TEST_F(DownloaderBehaviour, ASuccessfulBundleDownloadRemovesItsLazyMarker) {
    const std::string md5 = server.AddResource("bundles/x", "bundle bytes");
    // The marker's key is the prefix followed by that fourth argument.
    const std::string key = std::string(VQRDef::LazyWebDownloadPrefix) + "x.bytes";
    engine::PlayerPrefs::SetString(key, "{}");
    // The server has no such resource, so this download fails. It carries the name x.bytes
    // although its target is y.bytes, which ties it to the marker being checked.
    const auto failing = ResDownloader::Loader(server.BaseUrl() + "missing", "", (dataRes() / "y.bytes").string(), "x.bytes", "");
    failing->Start();
    ASSERT_TRUE(FramesUntil([&] { return failing->IsCompleted(); }));
    // The marker must survive the failure, or nothing would record that the bundle still has to be
    // fetched.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(key));
    const auto downloader =
        ResDownloader::Loader(server.BaseUrl() + "bundles/x." + md5, md5, (dataRes() / "x.bytes").string(), "x.bytes", "");
    downloader->Start();
    ASSERT_TRUE(FramesUntil([&] { return downloader->IsCompleted(); }));
    EXPECT_TRUE(downloader->IsSuccess());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(key));
}

// Queues one waiting task per worker the shared pool may have, so pool work posted after them
// runs only once they are released: the pool takes its tasks in order. The tasks share the gate,
// since some may start only after the blocker is gone.
class PoolBlocker {
public:
    // Submits as many tasks as the pool may have workers, so that no worker is left over for work
    // posted later.
    PoolBlocker() {
        int workers = 0, ports = 0;
        engine::ThreadPool::Shared().GetMaxThreads(workers, ports);
        for (int i = 0; i < workers; ++i) {
            // Each task owns a share of the gate by value. A task that starts after the blocker
            // has been destroyed still finds a valid mutex and flag.
            engine::ThreadPool::Shared().Submit([gate = gate_] {
                std::unique_lock lock(gate->mutex);
                // The predicate is tested before the first wait, so a task that starts after the
                // release returns at once. It also covers spurious wake-ups.
                gate->changed.wait(lock, [&] { return gate->released; });
            });
        }
    }
    // Releasing here frees the workers when a failed ASSERT leaves the test before its own call to
    // Release.
    ~PoolBlocker() { Release(); }
    // May be called more than once, as the destructor repeats it. The flag is set under the mutex,
    // so a worker cannot miss the notification between testing the flag and starting to wait.
    void Release() {
        const std::lock_guard lock(gate_->mutex);
        gate_->released = true;
        gate_->changed.notify_all();
    }

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool released = false;
    };
    // Initialised before the constructor body runs, which copies it into the tasks.
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
};

// The digest of a direct download is taken on the pool; a download whose digest is still being
// taken when the client restarts is not cut off: it decides and calls back once the pool is done.
TEST_F(DownloaderBehaviour, ADirectDigestStillPendingAtARestartStillDecidesAndCallsBack) {
    struct Case {
        std::string name;
        Fault fault;
        DownloadStatus status;
    };
    const std::string body = Pattern(2'621'440);
    // Both outcomes are covered, because a digest decided after the restart must still be able to
    // reject a body.
    for (const Case& c : std::vector<Case>{{"good", {}, DownloadStatus::Success},
                                           {"wrong", Fault{.kind = Fault::Kind::WrongBody}, DownloadStatus::Failed}}) {
        SCOPED_TRACE(c.name);
        const std::string md5 = server.AddResource("pending_" + c.name, body);
        server.SetFault("/pending_" + c.name + "." + md5, c.fault);
        const fs::path target = dataRes() / ("pending_" + c.name + ".bytes");
        WriteFile(target, "previous");
        const auto downloader =
            ResDownloader::Loader(server.BaseUrl() + "pending_" + c.name + "." + md5, md5, target.string(), "", "");
        std::vector<DownloadStatus> statuses;
        // Collecting every status shows both that nothing is called too early and that exactly one
        // call comes in the end.
        downloader->AddCallback([&](DownloadStatus status, const auto&) { statuses.push_back(status); });
        // The blocker has to exist before Start, so that the digest task queues up behind the
        // waiting tasks.
        PoolBlocker pool;
        downloader->Start();
        // IsDownloadCompleted turns true once the transfer has ended, while IsCompleted also waits
        // for the digest and the decision. The time between the two is what this test needs.
        ASSERT_TRUE(FramesUntil([&] { return downloader->IsDownloadCompleted(); }));
        Frames(2);
        EXPECT_TRUE(statuses.empty());
        // The restart comes before the release, which guarantees that the digest is still pending
        // when it happens.
        ResModule::Reset();
        pool.Release();
        ASSERT_TRUE(FramesUntil([&] { return downloader->IsCompleted(); }));
        EXPECT_EQ(statuses, std::vector<DownloadStatus>{c.status});
        EXPECT_TRUE(ReadFile(target) == (c.status == DownloadStatus::Success ? body : std::string("previous")));
        EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
    }
}

// Adds nothing to the fixture; it groups the tests on shared requests and restarts under their own
// suite name.
class SharedDownloads : public DownloadTest {};

TEST_F(SharedDownloads, TwoRequestsForOneUrlMakeOneGetAndBothCallbacksRunOnce) {
    const std::string md5 = server.AddResource("shared", Pattern(300'000));
    // 300,000 bytes at 2,000,000 per second take about 0.15 seconds, so the download is still
    // running when the second request is made.
    server.SetFault("/shared." + md5, Fault{.kind = Fault::Kind::Throttled, .bytesPerSecond = 2'000'000});
    const std::string url = server.BaseUrl() + "shared." + md5;
    const std::string target = (dataRes() / "shared.bytes").string();
    // A success adds 1 and any other status 100. A final value of 1 therefore means one single
    // call, and that it was a success.
    int first = 0, second = 0;
    const auto a = ResDownloader::Loader(url, md5, target, "", "");
    a->AddCallback([&](DownloadStatus status, const auto&) { first += status == DownloadStatus::Success ? 1 : 100; });
    a->Start();
    // Lets the first download get under way, so that the second request meets a running one.
    Frames(1);
    const auto b = ResDownloader::Loader(url, md5, target, "", "");
    EXPECT_EQ(a, b);
    b->AddCallback([&](DownloadStatus status, const auto&) { second += status == DownloadStatus::Success ? 1 : 100; });
    // The second Start acts on the same object. It must neither send another request nor drop the
    // callback just added.
    b->Start();
    ASSERT_TRUE(FramesUntil([&] { return a->IsCompleted(); }));
    Frames(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(server.CountRequests("GET", "/shared." + md5), 1);
    // Finished downloaders leave the registry: the next request fetches again.
    EXPECT_NE(ResDownloader::Loader(url, md5, target, "", ""), a);
}

TEST_F(SharedDownloads, ARequestForARunningUrlWithAnotherTargetOrDigestIsRefused) {
    const std::string md5 = server.AddResource("other", "content");
    // The headers are held back for a second, which keeps the download running through all the
    // requests below.
    server.SetFault("/other." + md5, Fault{.kind = Fault::Kind::StallBeforeHeaders, .stallMs = 1000});
    const std::string url = server.BaseUrl() + "other." + md5;
    const std::string target = (dataRes() / "other.bytes").string();
    const auto running = ResDownloader::Loader(url, md5, target, "", "");
    running->Start();
    struct Case {
        std::string md5, target;
        bool shared;
    };
    // Only the first row repeats the running request exactly. The others change the digest, the
    // path, or leave the path empty, which asks for the body in memory; a caller of these would
    // get something other than what it asked for if it were given the running download.
    for (const Case& c : std::vector<Case>{{md5, target, true},
                                           {"AAAA" + md5.substr(4), target, false},
                                           {md5, target + ".copy", false},
                                           {md5, "", false}}) {
        const auto again = ResDownloader::Loader(url, c.md5, c.target, "", "");
        EXPECT_EQ(again == running, c.shared) << c.md5 << " " << c.target;
        EXPECT_EQ(again == nullptr, !c.shared) << c.md5 << " " << c.target;
    }
    // The digest's letter case is no difference: the same digest in upper case still finds the
    // running download.
    std::string upper = md5;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(ResDownloader::Loader(url, upper, target, "", ""), running);
    EXPECT_EQ(ResDownloader::Loader("", "", "", "", ""), nullptr);
    EXPECT_TRUE(Logged("url is null."));
}

// Zero and negative intervals are ignored, so the value stays at 0.5 seconds.
TEST_F(SharedDownloads, ProgressIsReportedAtTheIntervalAndZeroKeepsIt) {
    AbstractDownloader::SetCheckProgressTime(0);
    AbstractDownloader::SetCheckProgressTime(-1);
    EXPECT_FLOAT_EQ(AbstractDownloader::CheckProgressTime(), 0.5f);
    const std::string md5 = server.AddResource("slow", Pattern(400'000));
    // 400,000 bytes at 400,000 per second take about one second, long enough for several reports.
    server.SetFault("/slow." + md5, Fault{.kind = Fault::Kind::Throttled, .bytesPerSecond = 400'000});
    // The fifth argument is the key under which the module passes this download's progress to its
    // own listeners.
    const auto downloader = ResDownloader::Loader(server.BaseUrl() + "slow." + md5, md5, "", "", "slow-key");
    std::vector<std::pair<float, float>> reports;  // (game time, progress)
    downloader->AddProgressCallback([&](DownloadStatus status, float progress) {
        EXPECT_EQ(status, DownloadStatus::Progress);
        reports.emplace_back(engine::Time::time(), progress);
    });
    std::vector<float> keyed;
    module->AddDownloadProgressCallback("slow-key", [&](const std::string& key, float progress) {
        EXPECT_EQ(key, "slow-key");
        keyed.push_back(progress);
    });
    downloader->Start();
    ASSERT_TRUE(FramesUntil([&] { return downloader->IsCompleted(); }, 0.05f));
    ASSERT_GE(reports.size(), 2u);
    for (std::size_t i = 1; i < reports.size(); ++i) {
        // The interval is measured in game time. The small tolerance absorbs float rounding in the
        // subtraction.
        EXPECT_GE(reports[i].first - reports[i - 1].first, 0.5f - 1e-4f);
        EXPECT_GE(reports[i].second, reports[i - 1].second);
    }
    ASSERT_FALSE(keyed.empty());
    // Keyed listeners get a last report of full progress, whatever the interval.
    EXPECT_FLOAT_EQ(keyed.back(), 1.0f);
}

TEST_F(SharedDownloads, ASoftRestartLetsRunningDownloadsFinishAndForgetsThem) {
    const std::string md5 = server.AddResource("restart", Pattern(200'000));
    // 200,000 bytes at 1,000,000 per second take about 0.2 seconds, so the restart one frame after
    // Start finds the transfer running.
    server.SetFault("/restart." + md5, Fault{.kind = Fault::Kind::Throttled, .bytesPerSecond = 1'000'000});
    const std::string url = server.BaseUrl() + "restart." + md5;
    const fs::path target = dataRes() / "restart.bytes";
    const auto before = ResDownloader::Loader(url, md5, target.string(), "", "");
    int calls = 0;
    before->AddCallback([&](DownloadStatus status, const auto&) { calls += status == DownloadStatus::Success ? 1 : 100; });
    before->Start();
    Frames(1);
    ResModule::Reset();
    // The registry is empty at once, although the local pointer still holds the downloader and its
    // transfer goes on.
    EXPECT_TRUE(AbstractDownloader::GetTypeDict(typeid(ResDownloader)).empty());
    ASSERT_TRUE(FramesUntil([&] { return before->IsCompleted(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ReadFile(target) == Pattern(200'000));
}

// After a soft restart the registry has forgotten the running download; a new one for the same
// target must not delete and share its ".tmp" (with no digest that would move a mixed file into
// place and report success).
TEST_F(SharedDownloads, ATargetStillWrittenFromBeforeARestartIsRefusedUntilThatDownloadEnds) {
    const std::string body = Pattern(600'000);
    server.Serve("/again.bin", body);
    // 600,000 bytes at 2,000,000 per second take about 0.3 seconds, which covers the restart and
    // the refused request.
    server.SetFault("/again.bin", Fault{.kind = Fault::Kind::Throttled, .bytesPerSecond = 2'000'000});
    const std::string url = server.BaseUrl() + "again.bin";
    const fs::path target = dataRes() / "again.bin";
    const auto before = ResDownloader::Loader(url, "", target.string(), "", "");
    before->Start();
    Frames(2);
    ResModule::Reset();
    // The registry no longer knows the url, so this refusal has to come from a separate record of
    // targets being written.
    EXPECT_EQ(ResDownloader::Loader(url, "", target.string(), "", ""), nullptr);
    EXPECT_TRUE(Logged("is still being written by another download"));
    ASSERT_TRUE(FramesUntil([&] { return before->IsCompleted(); }));
    EXPECT_TRUE(before->IsSuccess());
    EXPECT_TRUE(ReadFile(target) == body);
    // Once the old download has ended its target is free again, and the same request is accepted.
    const auto after = ResDownloader::Loader(url, "", target.string(), "", "");
    ASSERT_NE(after, nullptr);
    after->Start();
    ASSERT_TRUE(FramesUntil([&] { return after->IsCompleted(); }));
    EXPECT_TRUE(after->IsSuccess());
    EXPECT_TRUE(ReadFile(target) == body);
}

// Asks for the url again from within the callback of its failed download, as a caller that retries
// would.
TEST_F(SharedDownloads, AFinishCallbackMayAskForTheSameUrlAgain) {
    server.Serve("/retry.txt", "second time");
    server.SetFault("/retry.txt", Fault{.kind = Fault::Kind::ServerError});
    const std::string url = server.BaseUrl() + "retry.txt";
    std::vector<DownloadStatus> statuses;
    const auto first = ResDownloader::Loader(url, "", "", "", "");
    first->AddCallback([&](DownloadStatus status, const auto&) {
        statuses.push_back(status);
        // Lifting the fault lets the second request succeed, so the two statuses differ and their
        // order can be checked.
        server.SetFault("/retry.txt", {});
        const auto retry = ResDownloader::Loader(url, "", "", "", "");
        // The finished downloader must have left the registry before its callbacks run. Otherwise
        // this request would get the failed one back.
        ASSERT_NE(retry, first);
        // The local pointer ends with this callback, so the retry must stay alive by other means
        // until it has finished.
        retry->AddCallback([&](DownloadStatus again, const auto&) { statuses.push_back(again); });
        retry->Start();
    });
    first->Start();
    ASSERT_TRUE(FramesUntil([&] { return statuses.size() == 2; }));
    EXPECT_EQ(statuses, (std::vector<DownloadStatus>{DownloadStatus::Failed, DownloadStatus::Success}));
}

// The restart has to land while the pool is still writing. On a busy machine the write may end
// first; that attempt proves nothing and the download is made again into another file.
TEST_F(SharedDownloads, AThreadedWriteCutOffByARestartStillFinishesTheFileButCallsNothing) {
    AbstractDownloader::SetUseThreadDownload(true);
    const std::string body = Pattern(3'000'000);
    const std::string md5 = server.AddResource("threaded", body);
    bool cutOff = false;
    // At most five attempts. Each has its own target, so a file finished by an earlier one cannot
    // pass for the result of this one.
    for (int attempt = 0; attempt < 5 && !cutOff; ++attempt) {
        const fs::path target = dataRes() / ("threaded" + std::to_string(attempt) + ".bytes");
        const auto downloader = ResDownloader::Loader(server.BaseUrl() + "threaded." + md5, md5, target.string(), "", "");
        int calls = 0;
        downloader->AddCallback([&](DownloadStatus, const auto&) { calls += 1; });
        downloader->Start();
        ASSERT_TRUE(FramesUntil([&] { return downloader->IsDownloadCompleted(); }));
        // Has to be read before the reset: it records whether the pool was still writing when the
        // restart came.
        cutOff = !downloader->IsWriteFinish();
        ResModule::Reset();
        // Waits for the write and not for IsCompleted, because a download cut off by the restart
        // never calls back.
        ASSERT_TRUE(FramesUntil([&] { return downloader->IsWriteFinish(); }));
        // Gives a callback that should not come three frames to show itself.
        Frames(3);
        if (!cutOff) continue;
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(ReadFile(target) == body);
        EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
    }
    EXPECT_TRUE(cutOff) << "every write ended before the restart";
}

// The second pair differs in its last digit only, and in the third one digest is the start of the
// other, so a comparison that stops at the shorter length would fail here.
TEST(DownloadFilesTest, DigestsCompareIgnoringCase) {
    EXPECT_TRUE(DownloadFiles::SameDigest("9ed8c4b7f0fce179af2af2a292eaa124", "9EB88456CDC9F321346BDA081278BE38"));
    EXPECT_FALSE(DownloadFiles::SameDigest("9ed8c4b7f0fce179af2af2a292eaa124", "9e96b6d825809d6011e50cd9c9403246"));
    EXPECT_FALSE(DownloadFiles::SameDigest("9e107d9d", "9ed8c4b7f0fce179af2af2a292eaa124"));
}

}  // namespace
