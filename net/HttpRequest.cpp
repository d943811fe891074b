#include "net/HttpRequest.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/http/HttpClient.h"

namespace {

bool IsEnded(engine::http::RequestState state) {
    using engine::http::RequestState;
    return state != RequestState::Initial && state != RequestState::Queued && state != RequestState::Processing;
}

}  // namespace

const std::map<std::string, engine::http::Method>& HttpRequest::Methods() {
    static const std::map<std::string, engine::http::Method> methods{
        {"GET", engine::http::Method::Get},
        {"POST", engine::http::Method::Post},
    };
    return methods;
}

std::shared_ptr<HttpRequest> HttpRequest::Request(const std::string& url, const std::string& method) {
    std::string why;
    if (!engine::http::Request::IsAcceptedUrl(url, &why)) throw std::invalid_argument(fmt::format("HttpRequest: {0}", why));
    const auto found = Methods().find(method);
    if (found == Methods().end())
        throw std::invalid_argument(fmt::format("HttpRequest: unknown method '{0}' (GET or POST)", method));
    auto request = engine::http::Request::Create(url, found->second, &why);
    if (!request) throw std::invalid_argument(fmt::format("HttpRequest: {0}", why));
    request->SetConnectTimeout(kConnectTimeoutSeconds);
    request->SetTimeout(kTimeoutSeconds);
    return std::shared_ptr<HttpRequest>(new HttpRequest(std::move(request)));
}

HttpRequest::HttpRequest(std::shared_ptr<engine::http::Request> request) : _request(std::move(request)) {}

void HttpRequest::AddBinaryData(const std::string& fieldName, LuaByteBuffer content, std::optional<std::string> fileName,
                                std::optional<std::string> mimeType) {
    _request->AddBinaryData(fieldName, std::move(content.bytes), std::move(fileName), std::move(mimeType));
}

void HttpRequest::AddCallback(FinishDelegate callback) {
    if (!callback) return;
    RequestList& list = CallbackRequestList();
    // A finished request is never listed again: nothing would take it off the list.
    if (!_finished && std::find(list.begin(), list.end(), shared_from_this()) == list.end())
        list.push_back(shared_from_this());
    _finishCallbacks.push_back(std::move(callback));
}

void HttpRequest::Send() {
    if (_request->State() != engine::http::RequestState::Initial) return;
    // The client's running list holds the client request, and this callback holds the wrapper, so
    // a request the script dropped still reaches its callbacks. Finish lets go of it again.
    _request->SetFinishCallback([self = shared_from_this()](engine::http::Request&, engine::http::Response* response) {
        self->Finish(response);
    });
    _request->Send();
    // A client that is shutting down refuses the request at once and never reports it.
    if (IsEnded(_request->State()) && !_finished) Finish(nullptr);
}

void HttpRequest::Finish(engine::http::Response* response) {
    if (_finished) return;
    _finished = true;
    const std::shared_ptr<HttpRequest> self = shared_from_this();
    _request->SetFinishCallback({});
    std::optional<engine::http::Response> received;
    if (response) received = std::move(*response);
    const std::shared_ptr<HttpResponse> result = HttpResponse::Response(_request, std::move(received));
    std::erase(CallbackRequestList(), self);
    if (!engine::http::HttpClient::Get().IsShuttingDown()) {
        // The length is read again for every call: a callback may add callbacks or clear the list.
        for (std::size_t i = 0; i < _finishCallbacks.size(); ++i) {
            const FinishDelegate callback = _finishCallbacks[i];
            callback(result);
        }
    }
    _finishCallbacks.clear();
}

// Never destroyed: the requests it holds may hold script references, which must not be released
// during the process's static destruction.
HttpRequest::RequestList& HttpRequest::CallbackRequestList() {
    static RequestList* list = new RequestList();
    return *list;
}

void HttpRequest::SetCallbackRequestList(RequestList list) {
    std::erase(list, nullptr);
    CallbackRequestList() = std::move(list);
}

void HttpRequest::Reset() {
    RequestList pending;
    pending.swap(CallbackRequestList());
    for (const auto& request : pending) request->ClearCallbacks();
}
