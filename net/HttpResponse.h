#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/LuaByteBuffer.h"
#include "engine/http/HttpRequestState.h"
#include "engine/http/Request.h"
#include "engine/http/Response.h"

// The outcome of one finished request as the scripts read it. Without a response (connection
// failure, time-out, abort) every value reads as "nothing": -1, false, null, "".
class HttpResponse {
public:
    static std::shared_ptr<HttpResponse> Response(std::shared_ptr<engine::http::Request> request,
                                                  std::optional<engine::http::Response> response);

    int StatusCode() const;
    bool IsSuccess() const;
    std::optional<LuaByteBuffer> Data() const;
    std::string DataAsText() const;
    std::string Message() const;
    // Initial for a response made without a request.
    engine::http::RequestState ReqState() const;

private:
    HttpResponse(std::shared_ptr<engine::http::Request> request, std::optional<engine::http::Response> response);

    std::shared_ptr<engine::http::Request> _request;
    std::optional<engine::http::Response> _response;
};
