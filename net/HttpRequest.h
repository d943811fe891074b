#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/LuaByteBuffer.h"
#include "engine/http/HttpRequestState.h"
#include "engine/http/Request.h"
#include "engine/http/Response.h"
#include "net/HttpResponse.h"

// One GET or POST for the scripts on top of the platform's HTTP client, its outcome handed to
// finish callbacks on the main thread. Requests that wait for their callbacks are listed in
// CallbackRequestList, so that a soft restart (Reset) can silence every answer still to come.
//
// Every member is called on the main thread.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    using FinishDelegate = std::function<void(std::shared_ptr<HttpResponse> response)>;
    using RequestList = std::vector<std::shared_ptr<HttpRequest>>;

    static constexpr int kConnectTimeoutSeconds = 20;
    static constexpr int kTimeoutSeconds = 60;

    // Throws std::invalid_argument for a method other than exactly "GET" or "POST", or a url that
    // is not an absolute http or https url; no request is made then.
    static std::shared_ptr<HttpRequest> Request(const std::string& url, const std::string& method);

    // Whole seconds; 0 or less keeps the previous value.
    void SetConnectTimeout(int sec) { _request->SetConnectTimeout(sec); }
    void SetTimeout(int sec) { _request->SetTimeout(sec); }
    void SetDisableCache(bool val) { _request->SetDisableCache(val); }
    void AddField(const std::string& fieldName, const std::string& value) { _request->AddField(fieldName, value); }
    // An omitted file name or media type is left to the client's defaults.
    void AddBinaryData(const std::string& fieldName, LuaByteBuffer content, std::optional<std::string> fileName = std::nullopt,
                       std::optional<std::string> mimeType = std::nullopt);

    // A null callback is ignored; the same callback may be added more than once.
    void AddCallback(FinishDelegate callback);
    void ClearCallbacks() { _finishCallbacks.clear(); }
    // Hands the request to the client and returns at once; nothing when already sent.
    void Send();
    engine::http::RequestState State() const { return _request->State(); }

    static RequestList& CallbackRequestList();
    // What a script writes; null entries are dropped.
    static void SetCallbackRequestList(RequestList list);
    // Empties the callbacks of every listed request, then the list. Requests already sent keep
    // running and end without calling anything.
    static void Reset();

    const std::shared_ptr<engine::http::Request>& ClientRequest() const { return _request; }
    std::size_t CallbackCount() const { return _finishCallbacks.size(); }

private:
    explicit HttpRequest(std::shared_ptr<engine::http::Request> request);

    static const std::map<std::string, engine::http::Method>& Methods();
    void Finish(engine::http::Response* response);

    std::shared_ptr<engine::http::Request> _request;
    std::vector<FinishDelegate> _finishCallbacks;
    bool _finished = false;
};
