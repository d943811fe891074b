/*
 * Hands one table of names and register functions to LuaBindings for both registering and
 * unregistering, so the two calls cover the same exports.
 */
#include "net/lua/NetExports.h"

#include "core/lua/bind/LuaBindings.h"
#include "net/lua/HttpRequestExport.h"
#include "net/lua/SocketConnectionExport.h"

namespace {

constexpr LuaBindings::Export kExports[] = {
    {SocketConnectionExport::kName, &SocketConnectionExport::Register},
    {HttpRequestExport::kName, &HttpRequestExport::Register},
};

}  // namespace

void NetExports::Register() { LuaBindings::Register(kExports); }

void NetExports::Unregister() { LuaBindings::Unregister(kExports); }
