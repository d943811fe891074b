/*
 * Registers the network script exports and hooks up the HTTP reset.
 */
#include "app/SubsystemWiring.h"

#include "net/HttpRequest.h"
#include "net/lua/NetExports.h"

void WireNet(StartupHooks& hooks) {
    NetExports::Register();
    hooks.httpRequestReset = &HttpRequest::Reset;
}
