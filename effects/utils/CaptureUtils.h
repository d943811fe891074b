#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/Asset.h"
#include "engine/camera/Camera.h"
#include "engine/math/Rect.h"

// Renders chosen cameras into an off-screen target of the screen's size, cuts a rectangle out of
// it (from the bottom-left corner; the part outside the target stays black) and stores it as
// JPEG or PNG with its MD5.
class CaptureUtils {
public:
    using Callback = std::function<void(const std::string& md5, const std::vector<std::uint8_t>& bytes)>;

    // The rectangle's sides are capped like a texture's; an empty one gives null.
    static std::shared_ptr<engine::Texture2D> Capture(const engine::Rect& rect, const std::vector<engine::Camera*>& cameras,
                                                      int bufferDepth, engine::TextureFormat format);
    // The file is written at `name`, a plain relative path in the data directory. The MD5 is
    // empty when nothing was encoded or the file could not be written; the callback gets the
    // bytes either way.
    static void CaptureJPG(const engine::Rect& rect, const std::vector<engine::Camera*>& cameras, int bufferDepth,
                           const std::string& name, const Callback& callback);
    static void CapturePNG(const engine::Rect& rect, const std::vector<engine::Camera*>& cameras, int bufferDepth,
                           const std::string& name, const Callback& callback);

private:
    static void Store(const std::shared_ptr<engine::Texture2D>& texture, std::vector<std::uint8_t> bytes,
                      const std::string& name, const Callback& callback);
};
