#pragma once

// Registers the network subsystem's script exports; tests unregister what they registered.
class NetExports {
public:
    static void Register();
    static void Unregister();
};
