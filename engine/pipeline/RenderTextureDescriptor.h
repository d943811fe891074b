#pragma once

namespace engine {

// Colour formats the framework asks for; the stand-in keeps every format as RGBA floats.
enum class RenderTextureFormat { ARGB32, SRGB32, ARGBHalf, Depth };

// What a render texture is made with: size, colour format, depth-buffer bits and samples.
struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    RenderTextureFormat colorFormat = RenderTextureFormat::ARGB32;
    int depthBufferBits = 0;
    int msaaSamples = 1;

    friend bool operator==(const RenderTextureDescriptor&, const RenderTextureDescriptor&) = default;
};

}  // namespace engine
