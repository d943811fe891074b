#pragma once

// Registers the effects subsystem's script exports; tests unregister what they registered.
class EffectsExports {
public:
    static void Register();
    static void Unregister();
};
