/*
 * Drives the shared HttpClient against a local content server and checks what a request reports
 * for answers, failures, streaming, aborts and shutdown. A test creates a request, sets its
 * callbacks, sends it and then pumps the client, because results are handed over during pumping.
 * Run covers the plain case and gathers the callbacks into an Outcome, while GatedStream covers
 * streams whose consumer pauses. The client is one instance for the whole process, so a test has
 * to leave it running and idle for the next one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/http/HttpClient.h"
#include "engine/http/Request.h"
#include "tests/engine/http/ClientPump.h"
#include "tests/support/ContentServer.h"
#include "tests/support/LoopbackPorts.h"

namespace {

using engine::http::Bytes;
using engine::http::HttpClient;
using engine::http::Response;
using engine::http::Method;
using engine::http::Request;
using engine::http::RequestState;
using testsupport::ContentServer;
using testsupport::Fault;

using clientpump::Pattern;
using clientpump::PumpUntil;

// What one request reported, gathered over all its callbacks.
struct Outcome {
    // Counted rather than flagged, so that a second report of the same end is noticed.
    int finishCalls = 0;
    bool ended = false;
    bool hadResponse = false;
    int status = 0;
    std::string message;
    std::string body;
    std::vector<std::size_t> fragmentSizes;
    // Starts below zero to tell "no progress reported" from a report of 0 bytes.
    std::int64_t lastProgress = -1;
};

// GoogleTest builds a new fixture for each test, so served paths, faults and request counts do not
// carry over, although the client itself does.
class HttpClientTest : public ::testing::Test {
protected:
    std::shared_ptr<Request> Make(const std::string& url, Method method = Method::Get) {
        auto request = Request::Create(url, method);
        EXPECT_NE(request, nullptr) << url;
        return request;
    }

    // Sends the request and pumps until its end has been reported. Both callbacks are replaced
    // here, so a test that needs its own must send the request itself.
    Outcome Run(const std::shared_ptr<Request>& request) {
        Outcome outcome;
        request->SetProgressCallback([&](Request&, std::int64_t downloaded, std::int64_t) { outcome.lastProgress = downloaded; });
        request->SetFinishCallback([&](Request& self, Response* response) {
            outcome.finishCalls += 1;
            outcome.hadResponse = response != nullptr;
            if (response) {
                outcome.status = response->statusCode;
                outcome.message = response->message;
                // A plain answer brings its body as data and a streamed one as fragments. Both are
                // appended, so body can be compared the same way in either case.
                outcome.body += response->DataAsText();
                for (const Bytes& fragment : response->fragments) {
                    outcome.fragmentSizes.push_back(fragment.size());
                    outcome.body.append(fragment.begin(), fragment.end());
                }
            }
            const RequestState state = self.State();
            // A request that does not stream ends with its first finish call. A streamed one is
            // called once per delivery and ends when there is no response, when the response says
            // the stream is finished, or when the state has left Processing.
            outcome.ended = !self.IsStreaming() || !response || response->isStreamingFinished ||
                            state != RequestState::Processing;
        });
        request->Send();
        EXPECT_TRUE(PumpUntil([&] { return outcome.ended; }));
        return outcome;
    }

    ContentServer server;
};

TEST_F(HttpClientTest, AcceptsOnlyAbsoluteHttpAndHttpsUrls) {
    struct Case {
        std::string url;
        bool accepted;
    };
    for (const Case& c : std::vector<Case>{{"http://127.0.0.1/x", true},
                                           {"https://127.0.0.1:8443/a?b=c", true},
                                           {"HTTP://127.0.0.1/x", true},
                                           {"ftp://127.0.0.1/x", false},
                                           {"file:///etc/passwd", false},
                                           {"/x/y.bytes", false},
                                           {"x.html", false},
                                           {"", false},
                                           {"http://", false}}) {
        // The reason must be empty exactly when the URL is accepted, and Create must agree with
        // IsAcceptedUrl by returning null for the rest.
        std::string why;
        EXPECT_EQ(Request::IsAcceptedUrl(c.url, &why), c.accepted) << c.url;
        EXPECT_EQ(why.empty(), c.accepted) << c.url << ": " << why;
        EXPECT_EQ(Request::Create(c.url, Method::Get) != nullptr, c.accepted) << c.url;
    }
}

TEST_F(HttpClientTest, ReportsStatusReasonAndBodyOfEachAnswer) {
    server.Serve("/ok.txt", "hello");
    server.Serve("/gone.txt", "x");
    // The path has content as well, so the 404 shows that a fault takes precedence over what is
    // served.
    server.SetFault("/gone.txt", Fault{.kind = Fault::Kind::NotFound});
    server.SetFault("/broken.txt", Fault{.kind = Fault::Kind::ServerError});
    server.Serve("/moved.txt", "payload");
    server.SetFault("/moved.txt", Fault{.kind = Fault::Kind::Redirect, .location = "/ok.txt"});
    struct Case {
        std::string path;
        int status;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{{"/ok.txt", 200, "OK"},
                                           {"/gone.txt", 404, "Not Found"},
                                           {"/broken.txt", 500, "Internal Server Error"},
                                           {"/moved.txt", 302, "Found"}}) {
        // The base URL already ends in a slash, so the leading one of the path is dropped.
        const auto request = Make(server.BaseUrl() + c.path.substr(1));
        const Outcome outcome = Run(request);
        EXPECT_EQ(outcome.finishCalls, 1) << c.path;
        EXPECT_TRUE(outcome.hadResponse) << c.path;
        EXPECT_EQ(outcome.status, c.status) << c.path;
        EXPECT_EQ(outcome.message, c.message) << c.path;
        EXPECT_EQ(request->State(), RequestState::Finished) << c.path;
    }
    // This is the second GET of /ok.txt after the one in the loop. Following the redirect from
    // /moved.txt would have made it three.
    EXPECT_EQ(Run(Make(server.BaseUrl() + "ok.txt")).body, "hello");
    // The redirect is reported, never followed.
    EXPECT_EQ(server.CountRequests("GET", "/ok.txt"), 2);
}

TEST_F(HttpClientTest, TransportFailuresEndWithoutAResponse) {
    testsupport::RefusingPort refusing;
    server.Serve("/slow", "late");
    // The stall has to outlast the timeout given to this request below, otherwise the late answer
    // would arrive and the request would finish normally.
    server.SetFault("/slow", Fault{.kind = Fault::Kind::StallBeforeHeaders, .stallMs = 4000});
    // Here the answer does begin and then breaks off, so the case shows that a partial body is not
    // handed over as a response.
    server.Serve("/cut", Pattern(200'000));
    server.SetFault("/cut", Fault{.kind = Fault::Kind::Truncated});

    const auto refused = Make("http://127.0.0.1:" + std::to_string(refusing.port()) + "/x");
    const auto stalled = Make(server.BaseUrl() + "slow");
    stalled->SetTimeout(1);
    const auto cut = Make(server.BaseUrl() + "cut");
    struct Case {
        std::shared_ptr<Request> request;
        RequestState state;
    };
    // Only the stalled request ends as TimedOut. A refused connection and a cut body are both
    // plain errors.
    for (const Case& c : std::vector<Case>{{refused, RequestState::Error},
                                           {stalled, RequestState::TimedOut},
                                           {cut, RequestState::Error}}) {
        const Outcome outcome = Run(c.request);
        EXPECT_EQ(outcome.finishCalls, 1) << c.request->Url();
        EXPECT_FALSE(outcome.hadResponse) << c.request->Url();
        EXPECT_EQ(c.request->State(), c.state) << c.request->Url() << " " << engine::http::StateName(c.request->State());
        EXPECT_FALSE(c.request->Exception().empty()) << c.request->Url();
    }
}

TEST_F(HttpClientTest, StreamsTheBodyInFragmentsWithOrWithoutADeliveryLimit) {
    // Two and a half fragments of 1,048,576 bytes: without a limit the body splits into two whole
    // ones and a rest of 524,288.
    const std::string body = Pattern(2'621'440);
    server.Serve("/big.bin", body);
    for (int limit : {0, 1}) {
        const auto request = Make(server.BaseUrl() + "big.bin");
        request->SetStreaming(1'048'576, limit);
        const Outcome outcome = Run(request);
        ASSERT_TRUE(outcome.hadResponse) << limit;
        // Compared inside EXPECT_TRUE so that a mismatch prints a size and not megabytes of binary
        // data. The other large bodies are compared the same way.
        EXPECT_TRUE(outcome.body == body) << "limit " << limit << ": " << outcome.body.size() << " bytes";
        ASSERT_FALSE(outcome.fragmentSizes.empty());
        // Without a limit every fragment but the last is whole; at the limit one grows instead.
        for (std::size_t i = 0; i + 1 < outcome.fragmentSizes.size(); ++i) {
            if (limit == 0) {
                EXPECT_EQ(outcome.fragmentSizes[i], 1'048'576u);
            } else {
                EXPECT_GE(outcome.fragmentSizes[i], 1'048'576u);
            }
        }
        // How the rest is split at the limit depends on how fast data arrives, so the last size is
        // fixed only without one.
        if (limit == 0) {
            EXPECT_EQ(outcome.fragmentSizes.back(), 524'288u);
        }
        EXPECT_EQ(outcome.lastProgress, static_cast<std::int64_t>(body.size()));
        EXPECT_EQ(request->DownloadLength(), static_cast<std::int64_t>(body.size()));
    }
}

// What one streamed request delivers while its gate decides, gathered delivery by delivery.
struct GatedStream {
    // Read by the gate callback each time the client asks, so setting it is enough to resume
    // deliveries.
    bool open = false;
    // Counts every finish call made while the gate is closed, including one that reports a
    // failure.
    int deliveriesWhileClosed = 0;
    std::vector<std::size_t> deliveryBytes;
    std::vector<std::size_t> deliveryFragments;
    std::string received;
    bool finished = false;

    // Both callbacks keep a pointer to this object, so it must stay in place while the request can
    // still call back. Call it before Send so that no delivery is missed.
    void Attach(Request& request) {
        request.SetDeliveryGate([this] { return open; });
        request.SetFinishCallback([this](Request&, Response* response) {
            if (!open) deliveriesWhileClosed += 1;
            // No response means the stream failed. It counts as finished so that the waiting test
            // stops at once, and the comparison of received with the body then shows the loss.
            if (!response) {
                finished = true;
                return;
            }
            std::size_t bytes = 0;
            for (const Bytes& fragment : response->fragments) {
                received.append(fragment.begin(), fragment.end());
                bytes += fragment.size();
            }
            deliveryBytes.push_back(bytes);
            deliveryFragments.push_back(response->fragments.size());
            finished = response->isStreamingFinished;
        });
    }
};

// A consumer that cannot keep up closes the gate: nothing is delivered and the transfer stops at
// the undelivered byte limit instead of buffering the whole body.
TEST_F(HttpClientTest, AClosedDeliveryGateHoldsTheTransferBack) {
    // 16 MiB is far above the 2 MiB limit set below, so a transfer that ignored the gate would
    // clearly overshoot.
    const std::string body = Pattern(16 * 1'048'576);
    server.Serve("/held.bin", body);
    const auto request = Make(server.BaseUrl() + "held.bin");
    // The third argument is the limit on undelivered bytes, here two fragments' worth.
    request->SetStreaming(1'048'576, 1, 2 * 1'048'576);
    GatedStream stream;
    stream.Attach(*request);
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return request->Downloaded() >= 2 * 1'048'576; }));
    // The limit has been reached by now. These rounds give the transfer time to run on and the
    // client chances to deliver, so that the two checks below mean something.
    for (int i = 0; i < 50; ++i) {
        HttpClient::Get().WaitForActivity(2);
        HttpClient::Get().Pump();
    }
    EXPECT_EQ(stream.deliveriesWhileClosed, 0);
    // The bound is twice the limit, which leaves room for data already on its way when the
    // transfer was held back.
    EXPECT_LT(request->Downloaded(), 4 * 1'048'576);
    stream.open = true;
    // Opening the gate must also restart the transfer, since most of the body has not been
    // downloaded yet.
    ASSERT_TRUE(PumpUntil([&] { return stream.finished; }));
    EXPECT_TRUE(stream.received == body) << stream.received.size();
}

// The undelivered limit does not cap how much a delivery carries: what arrived while nothing was
// taken comes in one delivery, a whole fragment and one grown past the fragment size. The body is
// longer than the byte limit, so it cannot end while the gate is closed.
TEST_F(HttpClientTest, ADeliveryAfterAPauseCarriesAllThatArrived) {
    const std::string body = Pattern(40 * 1'048'576);
    server.Serve("/burst.bin", body);
    const auto request = Make(server.BaseUrl() + "burst.bin");
    request->SetStreaming(1'048'576, 1);
    GatedStream stream;
    stream.Attach(*request);
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return request->Downloaded() >= 6 * 1'048'576; }));
    // Read before the gate opens. More bytes may arrive until the first delivery, so that delivery
    // is checked for at least this many.
    const auto arrived = static_cast<std::size_t>(request->Downloaded());
    stream.open = true;
    ASSERT_TRUE(PumpUntil([&] { return stream.finished; }));
    EXPECT_EQ(stream.deliveriesWhileClosed, 0);
    ASSERT_FALSE(stream.deliveryBytes.empty());
    EXPECT_GE(stream.deliveryBytes.front(), arrived);
    // With at least 6 MiB waiting, whole fragments alone would make six or more. Two at most shows
    // that the second one grew.
    EXPECT_LE(stream.deliveryFragments.front(), 2u);
    EXPECT_TRUE(stream.received == body) << stream.received.size();
}

TEST_F(HttpClientTest, ChunkedBodyArrivesWholeWithUnknownLength) {
    const std::string body = Pattern(300'000);
    server.Serve("/chunked", body);
    server.SetFault("/chunked", Fault{.kind = Fault::Kind::Chunked});
    const auto request = Make(server.BaseUrl() + "chunked");
    const Outcome outcome = Run(request);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_TRUE(outcome.body == body);
    // A chunked answer carries no total length, and 0 stands for that.
    EXPECT_EQ(request->DownloadLength(), 0);
}

TEST_F(HttpClientTest, PostsUrlEncodedFields) {
    const auto request = Make(server.BaseUrl() + "form", Method::Post);
    // The value contains a space, an ampersand and an equals sign, which have a meaning of their
    // own in a form body. It comes back intact only if they are escaped, and the city does the
    // same for non-ASCII text.
    request->AddField("name", "a b&c=d");
    request->AddField("city", "Zürich");
    EXPECT_EQ(Run(request).status, 200);
    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    // The city stands first although it was added second: the order in the server's record is not
    // that of the AddField calls.
    EXPECT_EQ(received[0].fields,
              (std::vector<std::pair<std::string, std::string>>{{"city", "Zürich"}, {"name", "a b&c=d"}}));
}

TEST_F(HttpClientTest, AbortReportsOnceWithoutResponseAndDisposeSilences) {
    server.Serve("/slow", "late");
    // The stall keeps both requests unanswered while they are aborted and disposed.
    server.SetFault("/slow", Fault{.kind = Fault::Kind::StallBeforeHeaders, .stallMs = 3000});
    const auto aborted = Make(server.BaseUrl() + "slow");
    int abortedCalls = 0;
    // Starts as true, so the check for false also proves that the callback ran.
    bool abortedHadResponse = true;
    aborted->SetFinishCallback([&](Request&, Response* response) {
        abortedCalls += 1;
        abortedHadResponse = response != nullptr;
    });
    const auto disposed = Make(server.BaseUrl() + "slow");
    int disposedCalls = 0;
    disposed->SetFinishCallback([&](Request&, Response*) { disposedCalls += 1; });
    aborted->Send();
    disposed->Send();
    HttpClient::Get().Pump();
    aborted->Abort();
    disposed->Dispose();
    // An abort is reported through the finish callback, so the test pumps until that happens. A
    // disposed request gives no sign to wait for.
    ASSERT_TRUE(PumpUntil([&] { return abortedCalls > 0; }));
    // One more pump gives a repeated report, or one from the disposed request, a chance to show.
    HttpClient::Get().Pump();
    EXPECT_EQ(abortedCalls, 1);
    EXPECT_FALSE(abortedHadResponse);
    EXPECT_EQ(aborted->State(), RequestState::Aborted);
    EXPECT_EQ(disposedCalls, 0);
    EXPECT_EQ(disposed->State(), RequestState::Aborted);
    // The disposed request must not go on running unseen in the shared client.
    EXPECT_EQ(HttpClient::Get().RunningCount(), 0);
}

TEST_F(HttpClientTest, ShutdownEndsRunningRequestsWhileReportingIt) {
    server.Serve("/slow", "late");
    server.SetFault("/slow", Fault{.kind = Fault::Kind::StallBeforeHeaders, .stallMs = 3000});
    const auto request = Make(server.BaseUrl() + "slow");
    bool sawShutdown = false;
    request->SetFinishCallback([&](Request&, Response* response) {
        // Both must hold inside the callback: there is no response, and the client already says
        // that it is shutting down, so a consumer can tell this from an ordinary abort.
        sawShutdown = response == nullptr && HttpClient::Get().IsShuttingDown();
    });
    request->Send();
    HttpClient::Get().Pump();
    HttpClient::Get().Shutdown();
    // Checked without another pump, so Shutdown itself has to deliver the report before it
    // returns.
    EXPECT_TRUE(sawShutdown);
    EXPECT_EQ(request->State(), RequestState::Aborted);
    // A request sent while the client shuts down is not lost: it reports at the next pump.
    const auto late = Make(server.BaseUrl() + "slow");
    int lateCalls = 0;
    // One number checks two things: a call without a response adds 1 and one with a response adds
    // 100, so only a single call without a response gives 1.
    late->SetFinishCallback([&](Request&, Response* response) { lateCalls += response == nullptr ? 1 : 100; });
    late->Send();
    // The state changes at once in Send, while the callback waits for a pump.
    EXPECT_EQ(late->State(), RequestState::Aborted);
    // Needed for the tests that follow as well, since they use the same client. The last request
    // proves that it works again and that the late report survived the restart.
    HttpClient::Get().Restart();
    HttpClient::Get().Pump();
    EXPECT_EQ(lateCalls, 1);
    server.Serve("/ok", "fine");
    EXPECT_EQ(Run(Make(server.BaseUrl() + "ok")).body, "fine");
}

// The transfers run on their own thread, but what they report is handed over only inside a pump,
// on the thread that pumps: per request its progress and fragments, then one end; within one pump
// the requests in the order they were sent.
TEST_F(HttpClientTest, EveryCallbackRunsInsideAPumpOnThePumpingThreadInOrder) {
    // Six fragments' worth, so the first request can report over several pumps while the others
    // end.
    const std::string big = Pattern(6 * 1'048'576);
    server.Serve("/big.bin", big);
    server.Serve("/small.txt", "small");
    testsupport::RefusingPort refusing;
    // One callback as it was seen: which request made it, whether it was the end, and where and in
    // which pump it ran.
    struct Event {
        int request;
        bool end;
        bool inPump;
        bool onPumpThread;
        int pump;
    };
    std::vector<Event> events;
    bool inPump = false;
    int pump = 0;
    const auto pumpThread = std::this_thread::get_id();
    std::string streamed;
    const std::vector<std::string> urls{server.BaseUrl() + "big.bin", server.BaseUrl() + "small.txt",
                                        server.BaseUrl() + "missing.txt",
                                        "http://127.0.0.1:" + std::to_string(refusing.port()) + "/x"};
    std::vector<std::shared_ptr<Request>> requests;
    for (int i = 0; i < static_cast<int>(urls.size()); ++i) {
        auto request = Make(urls[static_cast<std::size_t>(i)]);
        if (i == 0) request->SetStreaming(1'048'576, 1);
        // The index is copied because the loop variable changes, while the event list and the pump
        // state are shared by reference. The callbacks copy this lambda, since it is gone after
        // each round of the loop.
        const auto record = [&, i](bool end) {
            events.push_back({i, end, inPump, std::this_thread::get_id() == pumpThread, pump});
        };
        request->SetProgressCallback([record](Request&, std::int64_t, std::int64_t) { record(false); });
        request->SetFinishCallback([record, &streamed](Request& self, Response* response) {
            if (response)
                for (const Bytes& fragment : response->fragments) streamed.append(fragment.begin(), fragment.end());
            record(!self.IsStreaming() || !response || response->isStreamingFinished);
        });
        requests.push_back(request);
    }
    // Sent only after all are set up and in index order, so a request's index is also its place in
    // the sending order checked below.
    for (const auto& request : requests) request->Send();
    const auto ends = [&] { return std::count_if(events.begin(), events.end(), [](const Event& e) { return e.end; }); };
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // The loop is written out instead of using PumpUntil because the flag must be set around Pump
    // alone. A callback made during WaitForActivity would then be recorded as outside a pump.
    while (ends() < 4 && std::chrono::steady_clock::now() < giveUp) {
        HttpClient::Get().WaitForActivity(20);
        inPump = true;
        pump += 1;
        HttpClient::Get().Pump();
        inPump = false;
    }
    ASSERT_EQ(ends(), 4);
    EXPECT_TRUE(streamed == big) << streamed.size();
    for (int i = 0; i < 4; ++i) {
        std::vector<Event> own;
        std::copy_if(events.begin(), events.end(), std::back_inserter(own), [&](const Event& e) { return e.request == i; });
        ASSERT_FALSE(own.empty()) << i;
        // The last event being the end, together with exactly one end, rules out progress or
        // fragments after it.
        EXPECT_TRUE(own.back().end) << "request " << i << " reported after its end";
        EXPECT_EQ(std::count_if(own.begin(), own.end(), [](const Event& e) { return e.end; }), 1) << i;
    }
    for (std::size_t k = 0; k < events.size(); ++k) {
        EXPECT_TRUE(events[k].inPump && events[k].onPumpThread) << "event " << k << " of request " << events[k].request;
        // Within one pump the indices may repeat but not fall: 0, 0, 1, 3 passes and 1, 0 fails.
        // Between pumps no order is required, as a later request may well end first.
        if (k > 0 && events[k].pump == events[k - 1].pump) {
            EXPECT_LE(events[k - 1].request, events[k].request) << "pump " << events[k].pump;
        }
    }
}

}  // namespace
