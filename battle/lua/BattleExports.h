#pragma once

// Registers the battle subsystem's script exports; tests unregister what they registered.
class BattleExports {
public:
    static void Register();
    static void Unregister();
};
