#pragma once
#include <memory>
#include <string>

#include "engine/bundle/Asset.h"

namespace engine {

// Captures of the screen: the frame the cameras rendered into the back buffer.
class ScreenCapture {
public:
    // Writes the next rendered frame as a PNG file at that path once the frame has rendered;
    // a file that cannot be written is an engine error.
    static void CaptureScreenshot(const std::string& path);
    // The screen as it stands now, as an RGBA32 texture of the screen's size.
    static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();

    // Called by the world after the cameras rendered: writes the files asked for.
    static void EndFrame();
    static int pendingCount();
    static void ResetForTests();
};

}  // namespace engine
