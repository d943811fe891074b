#pragma once

// Registers the resource subsystem's script exports; tests unregister what they registered.
class ResourcesExports {
public:
    static void Register();
    static void Unregister();
};
