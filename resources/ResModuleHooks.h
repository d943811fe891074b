#pragma once
#include <functional>

// Steps of the resource module's reset and frame that belong to parts not built here: the
// rich-text device, the audio manager and the fonts. The composition root fills
// them in once those exist; an empty step does nothing.
struct ResModuleHooks {
    using Step = std::function<void()>;

    // Reset, in call order, after the shader cache is cleared; the lifetime holders, the
    // downloaders, the loaders and then the web images are released after fontInitReset.
    Step htmlDeviceRelease, audioManagerReset, fontInitReset;
    // Every frame, after the loader clean-up check and the download progress.
    Step audioManagerUpdate;

    static ResModuleHooks& Get() {
        static ResModuleHooks hooks;
        return hooks;
    }

    static void Call(const Step& step) {
        if (step) step();
    }
};
