#pragma once

namespace engine {

class RenderTexture;

// A component that changes its camera's image after the camera has drawn, on cameras drawn
// without a render pipeline. Effects on one camera run in component order, each one's output
// the next one's source.
class ImageEffect {
public:
    ImageEffect();
    virtual ~ImageEffect();
    ImageEffect(const ImageEffect&) = delete;
    ImageEffect& operator=(const ImageEffect&) = delete;

    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;

    // How many image effects exist; the frame skips the built-in path when none do.
    static int count();
};

}  // namespace engine
