#pragma once
#include <functional>

// Steps of the resource module's reset and frame that belong to parts not built here: the shader
// cache, the rich-text device, the audio manager, the fonts, the lifetime holders, the
// downloaders and the web images. The composition root fills them in once those exist; an empty
// step does nothing.
struct ResModuleHooks {
    using Step = std::function<void()>;

    // Reset, in call order; the loaders are force-disposed between releaseAllDownloaders and
    // webManagerReset.
    Step shaderCacheClear, htmlDeviceRelease, audioManagerReset, fontInitReset, releaseOnDestroyClearAll,
        releaseAllDownloaders, webManagerReset;
    // Every frame, after the loader clean-up check, in this order.
    Step checkDownloadProgress, audioManagerUpdate;

    static ResModuleHooks& Get();

    static void Call(const Step& step) {
        if (step) step();
    }
};
