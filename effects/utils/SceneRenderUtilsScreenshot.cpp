/*
 * Captures the screen to a file or a texture and encodes textures as PNG bytes; a file name is
 * checked and its folder made under the persistent data path before the file capture is requested.
 */
#include <filesystem>
#include <system_error>

#include "core/FileUtilsPaths.h"
#include "effects/utils/SceneRenderUtils.h"
#include "engine/images/ScreenCapture.h"
#include "engine/images/TexturePixels.h"
#include "engine/services/Application.h"
#include "engine/services/Debug.h"

void SceneRenderUtils::Screenshot(const std::string& fileName) {
    if (!FileUtilsPaths::IsPlainRelative(fileName)) {
        engine::Debug::LogError("VQRUtils.Screenshot: '" + fileName + "' is not a plain relative file name");
        return;
    }
    const std::filesystem::path path = std::filesystem::path(engine::Application::persistentDataPath()) / fileName;
    std::error_code failed;
    std::filesystem::create_directories(path.parent_path(), failed);
    // Tests the error code, not the return value: create_directories also returns false when the
    // folder already exists, which is no failure.
    if (failed) {
        engine::Debug::LogError("VQRUtils.Screenshot: cannot make the folder of '" + fileName + "': " + failed.message());
        return;
    }
    engine::ScreenCapture::CaptureScreenshot(path.string());
}

std::shared_ptr<engine::Texture2D> SceneRenderUtils::ScreenshotAsTexture() {
    return engine::ScreenCapture::CaptureScreenshotAsTexture();
}

std::vector<std::uint8_t> SceneRenderUtils::EncodeToPNG(engine::Texture2D* texture) {
    return engine::IsAlive(texture) ? engine::TexturePixels::EncodeToPNG(*texture) : std::vector<std::uint8_t>{};
}
