#pragma once
#include <lua.hpp>

// HttpRequest, HttpResponse and the request states as the scripts see them.
class HttpRequestExport {
public:
    static constexpr const char* kName = "HttpRequest";
    static constexpr const char* kStateName = "HttpRequestState";
    static void Register(lua_State* L);
};
