#pragma once

// Registers the UI subsystem's script exports; tests unregister what they registered.
class UIExports {
public:
    static void Register();
    static void Unregister();
};
