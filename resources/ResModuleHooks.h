#pragma once
#include <functional>

// Steps of the resource module's reset and frame that belong to parts not built here: the shader
// cache, the rich-text device, the audio manager, the fonts, the lifetime holders and the web
// images. The composition root fills them in once those exist; an empty
// step does nothing.
struct ResModuleHooks {
    using Step = std::function<void()>;

    // Reset, in call order; the downloaders and then the loaders are released between
    // releaseOnDestroyClearAll and webManagerReset.
    Step shaderCacheClear, htmlDeviceRelease, audioManagerReset, fontInitReset, releaseOnDestroyClearAll,
        webManagerReset;
    // Every frame, after the loader clean-up check and the download progress.
    Step audioManagerUpdate;

    static ResModuleHooks& Get();

    static void Call(const Step& step) {
        if (step) step();
    }
};
