#pragma once

// The effects subsystem's script exports, from one table.
class EffectsExports {
public:
    // Lists the effect component types for the scripts and registers the exports.
    static void Register();
    static void Unregister();
};
