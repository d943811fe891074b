/*
 * Rebuilds the shared start-up hooks from the subsystems.
 */
#include "app/StartupWiring.h"

#include "app/SubsystemWiring.h"
#include "core/StartupHooks.h"

void WireStartupHooks() {
    StartupHooks& hooks = StartupHooks::Get();
    // Emptied first, so a second wiring in one process keeps no hook from the one before.
    hooks = StartupHooks{};
    WireCore(hooks);
    WireResources(hooks);
    WireNet(hooks);
    WirePlatform(hooks);
    WireUI(hooks);
    WireAudio(hooks);
    WireEffects(hooks);
    WireBattle(hooks);
}
