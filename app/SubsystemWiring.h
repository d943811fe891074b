#pragma once
#include "core/StartupHooks.h"

// One call per subsystem: each registers the subsystem's script exports and fills the start-up
// hooks it answers. WireStartupHooks makes them in start-up order; a new subsystem adds its call
// here and its file beside the others.
void WireCore(StartupHooks& hooks);
void WireResources(StartupHooks& hooks);
void WireNet(StartupHooks& hooks);
void WirePlatform(StartupHooks& hooks);
void WireUI(StartupHooks& hooks);
void WireAudio(StartupHooks& hooks);
void WireEffects(StartupHooks& hooks);
void WireBattle(StartupHooks& hooks);
