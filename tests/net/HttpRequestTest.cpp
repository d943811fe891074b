/*
 * Runs HttpRequest and HttpResponse against a local content server and checks which requests are
 * accepted, what a callback receives and who keeps a request alive. A test creates a request, adds
 * callbacks, calls Send and then pumps the shared HttpClient until the request has ended, since
 * callbacks run from the pump. Adding a callback also puts the request on a process-wide list,
 * which is expected to be empty again once the request ends. Time-outs, resets and shutdown are
 * covered as ways to end without the usual answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/HttpRequest.h"
#include "net/HttpResponse.h"
#include "tests/net/HttpRequestTestSupport.h"

namespace {

using engine::http::HttpClient;
using engine::http::RequestState;
using httptest::PumpUntil;
using testsupport::Fault;

class HttpRequestTest : public ::testing::Test, protected httptest::HttpRequestFixture {
protected:
    // A request for `path` whose callback records every response it is called with.
    std::shared_ptr<HttpRequest> Recorded(const std::string& path, const std::string& method = "GET") {
        auto request = HttpRequest::Request(Url(path), method);
        // The callback points at this fixture, so it must not run once the fixture's members are
        // gone; the base fixture's destructor therefore calls Reset before it pumps the remaining
        // requests.
        request->AddCallback([this](std::shared_ptr<HttpResponse> response) { responses.push_back(std::move(response)); });
        return request;
    }

    // Counting to exactly one makes a request that was listed twice fail here as well as one that
    // is missing.
    bool Listed(const std::shared_ptr<HttpRequest>& request) const {
        const auto& list = HttpRequest::CallbackRequestList();
        return std::count(list.begin(), list.end(), request) == 1;
    }

    std::vector<std::shared_ptr<HttpResponse>> responses;
};

TEST_F(HttpRequestTest, OnlyExactMethodsAndAbsoluteHttpUrlsAreAccepted) {
    // Made stands for a request that is created and checked for its default time-outs but not
    // sent, so it has no path to look for at the server.
    enum class Outcome { Rejected, Made, Sent };
    struct Case {
        std::string url;
        std::string method;
        Outcome outcome;
        std::string path;  // where a sent request arrives
    };
    const std::vector<Case> cases = {
        {Url("/m"), "get", Outcome::Rejected, ""},
        {Url("/m"), "PUT", Outcome::Rejected, ""},
        {Url("/m"), "", Outcome::Rejected, ""},
        {Url("/m"), "Post", Outcome::Rejected, ""},
        {"/x", "GET", Outcome::Rejected, ""},
        {"x.html", "GET", Outcome::Rejected, ""},
        {"", "GET", Outcome::Rejected, ""},
        {"file:///etc/passwd", "GET", Outcome::Rejected, ""},
        {"ftp://127.0.0.1/", "GET", Outcome::Rejected, ""},
        {"https://127.0.0.1/secure", "GET", Outcome::Made, ""},
        {Url("/get"), "GET", Outcome::Sent, "/get"},
        {Url("/post"), "POST", Outcome::Sent, "/post"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.method + "' '" + c.url + "'");
        if (c.outcome == Outcome::Rejected) {
            // The refusal comes from the factory itself, before there is an object to send or to
            // add callbacks to.
            EXPECT_THROW(HttpRequest::Request(c.url, c.method), std::invalid_argument);
            continue;
        }
        const auto request = HttpRequest::Request(c.url, c.method);
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->ClientRequest()->ConnectTimeout(), HttpRequest::kConnectTimeoutSeconds);
        EXPECT_EQ(request->ClientRequest()->Timeout(), HttpRequest::kTimeoutSeconds);
        if (c.outcome != Outcome::Sent) continue;
        request->Send();
        ASSERT_TRUE(PumpUntil([&] { return httptest::IsEnded(*request); }));
        EXPECT_EQ(server.CountRequests(c.method, c.path), 1);
    }
    // Two rows are marked Sent, so a total of two shows that no rejected or merely created request
    // reached the server.
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(HttpClient::Get().RunningCount(), 0);
}

TEST(HttpResponseTest, SuccessIsTwoHundredsAndNotModified) {
    struct Case {
        int status;
        bool success;
    };
    // The rows sit on the edges: 199 and 300 lie just outside the accepted range and 299 just
    // inside. 304 passes although 300 and 301 do not, so the rule is not a plain range check.
    const std::vector<Case> cases = {{200, true}, {204, true}, {299, true}, {304, true},
                                     {199, false}, {300, false}, {301, false}, {404, false}};
    for (const Case& c : cases) {
        engine::http::Response raw;
        raw.statusCode = c.status;
        const auto response = HttpResponse::Response(nullptr, raw);
        EXPECT_EQ(response->IsSuccess(), c.success) << c.status;
        EXPECT_EQ(response->StatusCode(), c.status);
    }
}

TEST(HttpResponseTest, NoResponseReadsAsNothing) {
    const auto request = engine::http::Request::Create("http://127.0.0.1/", engine::http::Method::Get);
    // A missing response is told apart by the status of -1 and by Data holding no value; the text
    // and message alone would look the same as an empty answer. The state comes from the request,
    // which was not sent and is still Initial.
    const auto response = HttpResponse::Response(request, std::nullopt);
    EXPECT_EQ(response->StatusCode(), -1);
    EXPECT_FALSE(response->IsSuccess());
    EXPECT_FALSE(response->Data().has_value());
    EXPECT_EQ(response->DataAsText(), "");
    EXPECT_EQ(response->Message(), "");
    EXPECT_EQ(response->ReqState(), RequestState::Initial);
}

TEST_F(HttpRequestTest, SameCallbackTwiceRunsTwiceAndIsListedOnce) {
    server.Serve("/twice", "body");
    auto request = HttpRequest::Request(Url("/twice"), "GET");
    std::vector<std::string> texts;
    const HttpRequest::FinishDelegate callback = [&](std::shared_ptr<HttpResponse> response) {
        texts.push_back(response->DataAsText());
    };
    request->AddCallback(callback);
    request->AddCallback(callback);
    // A null callback is ignored: the count below is 2, not 3, and nothing tries to call it.
    request->AddCallback(nullptr);
    EXPECT_EQ(HttpRequest::CallbackRequestList().size(), 1u);
    EXPECT_TRUE(Listed(request));
    // The list holds requests while the count holds callbacks, which is why the same request gives
    // 1 in one place and 2 in the other.
    EXPECT_EQ(request->CallbackCount(), 2u);

    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return httptest::IsEnded(*request); }));
    EXPECT_EQ(texts, (std::vector<std::string>{"body", "body"}));
    EXPECT_TRUE(HttpRequest::CallbackRequestList().empty());
    EXPECT_EQ(request->CallbackCount(), 0u);
}

TEST_F(HttpRequestTest, ResetSilencesARequestInFlight) {
    server.Serve("/late", "late");
    auto request = Recorded("/late");
    request->Send();
    // Reset takes away the callbacks but does not abort the transfer: the request still reaches
    // Finished and the server still sees it once.
    HttpRequest::Reset();
    EXPECT_TRUE(HttpRequest::CallbackRequestList().empty());

    // The wait looks at the request's state, because with its callbacks gone no response would
    // ever arrive to wait for.
    ASSERT_TRUE(PumpUntil([&] { return httptest::IsEnded(*request); }));
    EXPECT_EQ(request->State(), RequestState::Finished);
    EXPECT_TRUE(responses.empty());
    EXPECT_EQ(server.CountRequests("GET", "/late"), 1);
}

// Nothing but the client holds the request while it runs; once it has ended nothing does.
TEST_F(HttpRequestTest, ADroppedRequestStillAnswersAndIsFreedAfterwards) {
    server.Serve("/dropped", "kept");
    // A weak pointer can tell whether the request still exists without keeping it alive, which a
    // shared one would do.
    std::weak_ptr<HttpRequest> watch;
    {
        auto request = Recorded("/dropped");
        watch = request;
        request->Send();
    }
    // The local pointer ended with the block above, and this removes the list's reference. It
    // leaves the callbacks in place, unlike Reset, so the answer still arrives.
    HttpRequest::SetCallbackRequestList({});
    ASSERT_FALSE(watch.expired());

    ASSERT_TRUE(PumpUntil([&] { return !responses.empty(); }));
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0]->DataAsText(), "kept");
    // The response is still held in the vector at this point, so this also shows that keeping a
    // response does not keep its HttpRequest alive.
    EXPECT_TRUE(watch.expired());
}

TEST_F(HttpRequestTest, ACallbackAddedDuringThePassRunsInIt) {
    server.Serve("/grow", "x");
    auto request = HttpRequest::Request(Url("/grow"), "GET");
    std::vector<std::string> calls;
    request->AddCallback([&](std::shared_ptr<HttpResponse>) {
        calls.push_back("first");
        // The callback list grows while it is being walked, so the walk has to survive a
        // reallocation and look at the current length at each step. Both entries then run in one
        // pass, in the order they were added.
        request->AddCallback([&](std::shared_ptr<HttpResponse>) { calls.push_back("added"); });
    });
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return httptest::IsEnded(*request); }));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
    // An ended request is not listed again: nothing would ever take it off.
    EXPECT_TRUE(HttpRequest::CallbackRequestList().empty());
}

TEST_F(HttpRequestTest, ACallbackThatClearsTheListEndsThePass) {
    server.Serve("/clear", "x");
    auto request = HttpRequest::Request(Url("/clear"), "GET");
    std::vector<std::string> calls;
    request->AddCallback([&](std::shared_ptr<HttpResponse>) {
        calls.push_back("first");
        // Clearing from inside a callback removes the entry that has not run yet, so the pass must
        // check the list again before going on to "second".
        request->ClearCallbacks();
    });
    request->AddCallback([&](std::shared_ptr<HttpResponse>) { calls.push_back("second"); });
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return httptest::IsEnded(*request); }));
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST_F(HttpRequestTest, ARequestWithNoAnswerInItsTimeOutEndsWithoutAResponse) {
    server.SetFault("/stall", httptest::Stall(3000));
    auto request = Recorded("/stall");
    // The limit of one second runs out about two seconds before the stalled server would answer,
    // and well within the ten seconds PumpUntil allows.
    request->SetTimeout(1);
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return httptest::IsEnded(*request); }));
    // A time-out still calls the callback once; the caller learns of the failure from the response
    // it gets, not from silence.
    ASSERT_EQ(responses.size(), 1u);
    const HttpResponse& response = *responses[0];
    EXPECT_EQ(response.StatusCode(), -1);
    EXPECT_FALSE(response.IsSuccess());
    EXPECT_FALSE(response.Data().has_value());
    EXPECT_EQ(response.DataAsText(), "");
    EXPECT_EQ(response.ReqState(), RequestState::TimedOut);
    EXPECT_TRUE(HttpRequest::CallbackRequestList().empty());
}

TEST_F(HttpRequestTest, NotFoundKeepsStatusMessageAndBody) {
    server.SetFault("/missing", httptest::Answer(Fault::Kind::NotFound));
    auto request = Recorded("/missing");
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return !responses.empty(); }));
    const HttpResponse& response = *responses[0];
    EXPECT_EQ(response.StatusCode(), 404);
    EXPECT_EQ(response.Message(), "Not Found");
    EXPECT_FALSE(response.IsSuccess());
    ASSERT_TRUE(response.Data().has_value());
    EXPECT_EQ(response.Data()->view(), "not found");
    // A 404 is a completed exchange, so the state is Finished while IsSuccess is false. Callers
    // need both to tell a refused answer from one that never came.
    EXPECT_EQ(response.ReqState(), RequestState::Finished);
}

// The value of a form field as the server parsed it: a part of a multipart body, or a field.
std::optional<std::string> FieldValue(const testsupport::Received& received, const std::string& name) {
    for (const auto& part : received.parts) {
        if (part.name == name) return part.content;
    }
    for (const auto& [key, value] : received.fields) {
        if (key == name) return value;
    }
    return std::nullopt;
}

TEST_F(HttpRequestTest, PostCarriesFieldsAndABinaryPartIntact) {
    // The literal is split because a hex escape takes in every hex digit after it: joined up, the
    // "e" of "end" would become part of \xff. The length of 8 counts both inner zeros and the last
    // one, so a string cut at a zero would show.
    const std::string binary("\0\xff\0\xff" "end\0", 8);
    auto request = Recorded("/upload", "POST");
    request->SetDisableCache(true);
    request->AddField("player", "p-17");
    // These are the UTF-8 bytes of an accented letter and a check mark; the server must get the
    // same bytes back, with no change of encoding.
    request->AddField("greeting", "h\xc3\xa9llo \xe2\x9c\x93");
    request->AddBinaryData("log", LuaByteBuffer(binary), "game.log", "application/x-test");
    request->Send();
    ASSERT_TRUE(PumpUntil([&] { return !responses.empty(); }));
    EXPECT_TRUE(responses[0]->IsSuccess());

    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(FieldValue(received[0], "player"), "p-17");
    EXPECT_EQ(FieldValue(received[0], "greeting"), "h\xc3\xa9llo \xe2\x9c\x93");
    // The iterator points into the local copy of the received requests, which therefore has to
    // outlive the checks on the part.
    const auto part = std::find_if(received[0].parts.begin(), received[0].parts.end(),
                                   [](const auto& p) { return p.name == "log"; });
    ASSERT_NE(part, received[0].parts.end());
    EXPECT_EQ(part->fileName, "game.log");
    EXPECT_EQ(part->contentType, "application/x-test");
    EXPECT_EQ(part->content, binary);
    const auto cache = received[0].headers.find("Cache-Control");
    ASSERT_NE(cache, received[0].headers.end());
    // This header is the visible effect of SetDisableCache(true), called before sending.
    EXPECT_EQ(cache->second, "no-cache");
}

// While the application quits every request ends without its callbacks, and one sent then is
// refused without staying listed.
TEST_F(HttpRequestTest, ShutdownSkipsCallbacksAndEmptiesTheList) {
    server.SetFault("/slow", httptest::Stall(3000));
    auto running = Recorded("/slow");
    running->Send();
    HttpClient::Get().Shutdown();
    auto refused = Recorded("/slow");
    refused->Send();

    // No pump runs between Shutdown and these checks, so the running request must be aborted
    // within that call and the second one within its own Send.
    EXPECT_EQ(running->State(), RequestState::Aborted);
    EXPECT_EQ(refused->State(), RequestState::Aborted);
    EXPECT_TRUE(responses.empty());
    EXPECT_TRUE(HttpRequest::CallbackRequestList().empty());
    // The callbacks are dropped without being run, which also lets go of whatever they had
    // captured.
    EXPECT_EQ(running->CallbackCount(), 0u);
    EXPECT_EQ(refused->CallbackCount(), 0u);
    // The client is shared by the whole process and would go on refusing requests in later tests
    // without this.
    HttpClient::Get().Restart();
}

}  // namespace
