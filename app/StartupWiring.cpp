#include "app/StartupWiring.h"

#include "core/StartupHooks.h"
#include "core/VQRBeakpad.h"
#include "core/VQRDef.h"
#include "engine/PackageReader.h"

void WireStartupHooks() {
    StartupHooks& hooks = StartupHooks::Get();
    hooks = StartupHooks{};
    hooks.crashHandlerSetup = &VQRBeakpad::Setup;
    // Scripts in the package live in the resource tree of the platform the client runs as.
    engine::PackageReader::Instance().SetScriptFolder(VQRDef::RelativeResPath());
}
