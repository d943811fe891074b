#pragma once

// Registers the platform subsystem's script exports; tests unregister what they registered.
class PlatformExports {
public:
    static void Register();
    static void Unregister();
};
