#pragma once
#include <chrono>
#include <functional>
#include <string>

#include "engine/http/HttpClient.h"
#include "net/HttpRequest.h"
#include "tests/support/ContentServer.h"

namespace httptest {

using engine::http::HttpClient;

// Pumps the client until `done` holds; false after 10 s of real time, so a broken request fails
// the test instead of hanging it.
inline bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        HttpClient::Get().WaitForActivity(20);
        HttpClient::Get().Pump();
    }
    return true;
}

inline testsupport::Fault Answer(testsupport::Fault::Kind kind) {
    testsupport::Fault fault;
    fault.kind = kind;
    return fault;
}

inline testsupport::Fault Stall(int milliseconds) {
    testsupport::Fault fault = Answer(testsupport::Fault::Kind::StallBeforeHeaders);
    fault.stallMs = milliseconds;
    return fault;
}

inline bool IsEnded(const HttpRequest& request) {
    using engine::http::RequestState;
    const RequestState state = request.State();
    return state != RequestState::Initial && state != RequestState::Queued && state != RequestState::Processing;
}

// The pending list is process-wide: every test starts and ends with it empty and with no request
// still running against its server.
class HttpRequestFixture {
protected:
    HttpRequestFixture() {
        HttpClient::Get().Restart();
        HttpRequest::Reset();
    }
    ~HttpRequestFixture() {
        HttpRequest::Reset();
        PumpUntil([] { return HttpClient::Get().RunningCount() == 0; });
    }

    // path starts with "/".
    std::string Url(const std::string& path) const { return server.BaseUrl() + path.substr(1); }

    testsupport::ContentServer server;
};

}  // namespace httptest
