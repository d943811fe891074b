#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/http/HttpClient.h"
#include "engine/http/Request.h"
#include "tests/engine/http/ClientPump.h"
#include "tests/support/ContentServer.h"

namespace {

using clientpump::PumpUntil;
using engine::http::HttpClient;
using engine::http::Method;
using engine::http::Request;
using engine::http::RequestState;
using engine::http::Response;
using testsupport::ContentServer;
using testsupport::Fault;

// The limits are process-wide: every test leaves the defaults behind.
class TransferLimits : public ::testing::Test {
protected:
    void TearDown() override {
        HttpClient::Get().SetTransferLimits(engine::http::TransferThread::DefaultMaxTransfers,
                                            engine::http::TransferThread::DefaultMaxTransfersPerHost);
        for (const auto& path : held) {
            a.Release(path);
            b.Release(path);
        }
        PumpUntil([] { return HttpClient::Get().RunningCount() == 0; });
    }

    // A request to a path of server that answers only once the test releases it.
    std::shared_ptr<Request> SendHeld(ContentServer& server, const std::string& path, int& ends) {
        server.SetFault(path, Fault{.kind = Fault::Kind::Held});
        server.Serve(path, "body of " + path);
        held.push_back(path);
        auto request = Request::Create(server.BaseUrl() + path.substr(1), Method::Get);
        request->SetFinishCallback([&ends](Request&, Response* response) { ends += response ? 1 : 100; });
        request->Send();
        return request;
    }

    // The paths in the order the server received them; those of `together` requests, started at
    // the same moment, in name order.
    static std::vector<std::string> PathsReceived(const ContentServer& server, std::size_t together = 1) {
        std::vector<std::string> paths;
        for (const auto& received : server.Requests()) paths.push_back(received.path);
        std::sort(paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(std::min(together, paths.size())));
        return paths;
    }

    ContentServer a, b;
    std::vector<std::string> held;
};

TEST_F(TransferLimits, DefaultsAndSettingsBelowOneKeepTheLimit) {
    HttpClient& client = HttpClient::Get();
    EXPECT_EQ(client.MaxTransfers(), 50);
    EXPECT_EQ(client.MaxTransfersPerHost(), 6);
    struct Case {
        int total, perHost;
        int expectedTotal, expectedPerHost;
    };
    for (const Case& c : std::vector<Case>{{8, 2, 8, 2}, {0, -1, 8, 2}, {3, 0, 3, 2}, {-5, 1, 3, 1}}) {
        client.SetTransferLimits(c.total, c.perHost);
        EXPECT_EQ(client.MaxTransfers(), c.expectedTotal) << c.total << "," << c.perHost;
        EXPECT_EQ(client.MaxTransfersPerHost(), c.expectedPerHost) << c.total << "," << c.perHost;
    }
}

// Three slots, two per host: the first two to A and the first to B run; the rest wait queued and
// start in the order they were sent as slots free up, a full host not holding back the other.
TEST_F(TransferLimits, AtMostTheLimitsRunAndTheRestStartInTheOrderSent) {
    HttpClient::Get().SetTransferLimits(3, 2);
    int ends = 0;
    std::vector<std::shared_ptr<Request>> toA, toB;
    for (const char* path : {"/a1", "/a2", "/a3", "/a4"}) toA.push_back(SendHeld(a, path, ends));
    for (const char* path : {"/b1", "/b2"}) toB.push_back(SendHeld(b, path, ends));
    ASSERT_TRUE(PumpUntil([&] { return a.InFlight() == 2 && b.InFlight() == 1; }));
    for (int i = 0; i < 20; ++i) {
        HttpClient::Get().WaitForActivity(5);
        HttpClient::Get().Pump();
    }
    EXPECT_EQ(PathsReceived(a, 2), (std::vector<std::string>{"/a1", "/a2"}));
    EXPECT_EQ(PathsReceived(b), (std::vector<std::string>{"/b1"}));
    const std::vector<RequestState> queued{RequestState::Processing, RequestState::Processing, RequestState::Queued,
                                           RequestState::Queued};
    for (std::size_t i = 0; i < toA.size(); ++i) EXPECT_EQ(toA[i]->State(), queued[i]) << "a" << i + 1;
    EXPECT_EQ(toB[0]->State(), RequestState::Processing);
    EXPECT_EQ(toB[1]->State(), RequestState::Queued);

    a.Release("/a1");
    ASSERT_TRUE(PumpUntil([&] { return ends == 1 && a.InFlight() == 2; }));
    EXPECT_EQ(PathsReceived(a, 2), (std::vector<std::string>{"/a1", "/a2", "/a3"}));
    EXPECT_EQ(toB[1]->State(), RequestState::Queued);

    b.Release("/b1");
    ASSERT_TRUE(PumpUntil([&] { return ends == 2 && b.InFlight() == 1; }));
    EXPECT_EQ(PathsReceived(b), (std::vector<std::string>{"/b1", "/b2"}));

    for (const char* path : {"/a2", "/a3", "/a4", "/b2"}) {
        a.Release(path);
        b.Release(path);
    }
    ASSERT_TRUE(PumpUntil([&] { return ends == 6; }));
    EXPECT_EQ(PathsReceived(a, 2), (std::vector<std::string>{"/a1", "/a2", "/a3", "/a4"}));
    EXPECT_EQ(a.MostInFlight(), 2);
    EXPECT_EQ(b.MostInFlight(), 1);
}

// A queued request that is aborted or disposed gives up its place: it never reaches the server,
// the abort is reported once without a response, and the next in the queue takes the slot.
TEST_F(TransferLimits, AQueuedRequestLeavesTheQueueWithoutReachingTheServer) {
    HttpClient::Get().SetTransferLimits(1, 1);
    int ends = 0;
    const auto first = SendHeld(a, "/first", ends);
    const auto aborted = SendHeld(a, "/aborted", ends);
    const auto disposed = SendHeld(a, "/disposed", ends);
    const auto last = SendHeld(a, "/last", ends);
    ASSERT_TRUE(PumpUntil([&] { return a.InFlight() == 1; }));
    aborted->Abort();
    disposed->Dispose();
    EXPECT_EQ(aborted->State(), RequestState::Aborted);
    HttpClient::Get().Pump();
    EXPECT_EQ(ends, 100);
    a.Release("/first");
    a.Release("/last");
    ASSERT_TRUE(PumpUntil([&] { return ends == 102; }));
    EXPECT_EQ(PathsReceived(a), (std::vector<std::string>{"/first", "/last"}));
    EXPECT_EQ(last->State(), RequestState::Finished);
}

}  // namespace
