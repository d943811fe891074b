/*
 * Binds HTTP requests, responses and request states to a Lua state. Register declares the state
 * enum first, then the response class, then the request class, each through its own helper.
 * Scripts obtain requests and responses from the static functions bound here and work on them
 * through the bound methods and properties.
 */
#include "net/lua/HttpRequestExport.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/lua/bind/LuaClass.h"
#include "net/HttpRequest.h"
#include "net/HttpResponse.h"

namespace {

using engine::http::RequestState;

// Scripts see each state under the same name as its C++ enumerator, so a state added to
// RequestState needs its own pair here before scripts can name it.
void RegisterStates(lua_State* L) {
    LuaEnum<RequestState>(L, HttpRequestExport::kStateName,
                          {{"Initial", RequestState::Initial},
                           {"Queued", RequestState::Queued},
                           {"Processing", RequestState::Processing},
                           {"Finished", RequestState::Finished},
                           {"Error", RequestState::Error},
                           {"Aborted", RequestState::Aborted},
                           {"ConnectionTimedOut", RequestState::ConnectionTimedOut},
                           {"TimedOut", RequestState::TimedOut}});
}

// The client's request and response never reach a script, so a script can only pass nil here
// and gets the response of a request that ended without one.
std::shared_ptr<HttpResponse> ResponseOf(std::shared_ptr<engine::http::Request> request,
                                         std::shared_ptr<engine::http::Response> response) {
    // HttpResponse::Response is given an optional value, not a shared pointer, so the response is
    // copied out of its pointer. A null pointer leaves the optional empty instead of being
    // dereferenced.
    std::optional<engine::http::Response> copy;
    if (response) copy = *response;
    return HttpResponse::Response(std::move(request), std::move(copy));
}

// Each property is bound with a getter alone; no setter is supplied for a script to assign
// through.
void RegisterResponse(lua_State* L) {
    LuaClass<HttpResponse>(L, "HttpResponse")
        .Static("Response", &ResponseOf)
        .Property("StatusCode", &HttpResponse::StatusCode)
        .Property("IsSuccess", &HttpResponse::IsSuccess)
        .Property("Data", &HttpResponse::Data)
        .Property("DataAsText", &HttpResponse::DataAsText)
        .Property("Message", &HttpResponse::Message)
        .Property("ReqState", &HttpResponse::ReqState);
}

// The setter of CallbackRequestList takes the list by value and moves it on, so assigning it from
// a script hands over a whole list. FinishDelegate is declared by name alone, with no member
// behind it in this chain.
void RegisterRequest(lua_State* L) {
    LuaClass<HttpRequest>(L, HttpRequestExport::kName)
        .Static("Request", &HttpRequest::Request)
        .Method("SetConnectTimeout", &HttpRequest::SetConnectTimeout)
        .Method("SetTimeout", &HttpRequest::SetTimeout)
        .Method("SetDisableCache", &HttpRequest::SetDisableCache)
        .Method("AddField", &HttpRequest::AddField)
        .Method("AddBinaryData", &HttpRequest::AddBinaryData)
        .Method("AddCallback", &HttpRequest::AddCallback)
        .Method("ClearCallbacks", &HttpRequest::ClearCallbacks)
        .Method("Send", &HttpRequest::Send)
        .Property("State", &HttpRequest::State)
        .StaticProperty("CallbackRequestList", [] { return HttpRequest::CallbackRequestList(); },
                        [](HttpRequest::RequestList list) { HttpRequest::SetCallbackRequestList(std::move(list)); })
        .Static("Reset", &HttpRequest::Reset)
        .Delegate("FinishDelegate");
}

}  // namespace

void HttpRequestExport::Register(lua_State* L) {
    RegisterStates(L);
    RegisterResponse(L);
    RegisterRequest(L);
}
