/*
 * Keeps a request together with its optional response and answers each query from whichever is
 * present. The response is fixed at construction, while ReqState asks the request anew on each
 * call.
 */
#include "net/HttpResponse.h"

#include <utility>

std::shared_ptr<HttpResponse> HttpResponse::Response(std::shared_ptr<engine::http::Request> request,
                                                     std::optional<engine::http::Response> response) {
    // The constructor is private, so make_shared could not reach it.
    return std::shared_ptr<HttpResponse>(new HttpResponse(std::move(request), std::move(response)));
}

HttpResponse::HttpResponse(std::shared_ptr<engine::http::Request> request, std::optional<engine::http::Response> response)
    : _request(std::move(request)), _response(std::move(response)) {}

int HttpResponse::StatusCode() const { return _response ? _response->statusCode : -1; }

// 304 counts: the answer is "what you have is current", which a script treats as a success.
bool HttpResponse::IsSuccess() const {
    // For example, 204 and 304 give true, while 302 and 404 give false.
    if (!_response) return false;
    const int code = _response->statusCode;
    return (code >= 200 && code <= 299) || code == 304;
}

// Null means there was no response; a response with an empty body gives an empty buffer instead.
std::optional<LuaByteBuffer> HttpResponse::Data() const {
    if (!_response) return std::nullopt;
    return LuaByteBuffer(_response->data);
}

std::string HttpResponse::DataAsText() const { return _response ? _response->DataAsText() : std::string(); }

std::string HttpResponse::Message() const { return _response ? _response->message : std::string(); }

engine::http::RequestState HttpResponse::ReqState() const {
    return _request ? _request->State() : engine::http::RequestState::Initial;
}
