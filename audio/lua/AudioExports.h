#pragma once

// Registers the audio subsystem's script exports; tests unregister what they registered.
class AudioExports {
public:
    static void Register();
    static void Unregister();
};
