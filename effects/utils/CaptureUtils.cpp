/*
 * Takes a picture through chosen cameras and saves it in one synchronous pass. Capture renders the
 * cameras into a temporary target and reads a rectangle back into a texture, the JPG and PNG entry
 * points encode that texture, and Store writes the bytes, hashes them, destroys the texture and
 * reports. A refused capture still travels the whole path, as a null texture and empty bytes, so
 * the callback runs then too.
 */
#include "effects/utils/CaptureUtils.h"

#include "core/FileUtils.h"
#include "core/VQRUtils.h"
#include "effects/utils/SceneRenderUtils.h"
#include "engine/bundle/RenderAssets.h"
#include "engine/images/ImageEncoder.h"
#include "engine/images/TexturePixels.h"
#include "engine/pipeline/CameraRenderData.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/services/Screen.h"

namespace {

// Drops the fraction and turns a refused size into 0: 640.9 gives 640, while 0.9 and 8193 both
// give 0.
int side(float value) {
    const int whole = static_cast<int>(value);
    return SceneRenderUtils::SideAllowed(whole) ? whole : 0;
}

// The cameras share one target and render in list order, so the order of the list matters to the
// picture.
void renderInto(const std::vector<engine::Camera*>& cameras, engine::RenderTexture* target) {
    for (engine::Camera* camera : cameras) {
        if (!engine::IsAlive(camera)) continue;
        engine::CameraRenderData::Of(*camera).targetTexture = target;
        engine::RenderPipeline::RenderCamera(*camera);
    }
}

}  // namespace

std::shared_ptr<engine::Texture2D> CaptureUtils::Capture(const engine::Rect& rect, const std::vector<engine::Camera*>& cameras,
                                                         int bufferDepth, engine::TextureFormat format) {
    const int width = side(rect.width), height = side(rect.height);
    if (width == 0 || height == 0) return nullptr;
    engine::RenderTextureDescriptor descriptor{engine::Screen::width, engine::Screen::height};
    descriptor.depthBufferBits = bufferDepth;
    const auto target = std::make_shared<engine::RenderTexture>("Capture", descriptor);
    renderInto(cameras, target.get());
    // ReadPixels takes its pixels from the active render target, so this must come first.
    engine::RenderTexture::setActive(target.get());
    auto texture = SceneRenderUtils::BlankTexture("Capture", width, height, format);
    engine::TexturePixels::ReadPixels(*texture, rect, 0, 0);
    engine::TexturePixels::Apply(*texture);
    // The cameras and the active slot let go of the target before it is destroyed, so neither is
    // left pointing at it.
    for (engine::Camera* camera : cameras) {
        if (engine::IsAlive(camera)) engine::CameraRenderData::Of(*camera).targetTexture = nullptr;
    }
    engine::RenderTexture::setActive(nullptr);
    engine::Object::Destroy(target.get());
    return texture;
}

void CaptureUtils::Store(const std::shared_ptr<engine::Texture2D>& texture, std::vector<std::uint8_t> bytes,
                         const std::string& name, const Callback& callback) {
    std::string md5;
    // The hash is taken only after a successful write, so a non-empty MD5 means that the file was
    // written.
    if (!bytes.empty() && FileUtils::WriteFile(name, bytes)) md5 = VQRUtils::CalcMD5(std::span<const std::uint8_t>(bytes));
    if (texture) engine::Object::Destroy(texture.get());
    if (callback) callback(md5, bytes);
}

void CaptureUtils::CaptureJPG(const engine::Rect& rect, const std::vector<engine::Camera*>& cameras, int bufferDepth,
                              const std::string& name, const Callback& callback) {
    // JPEG has no alpha channel, so three channels are enough here; CapturePNG asks for ARGB32 to
    // keep alpha.
    const auto texture = Capture(rect, cameras, bufferDepth, engine::TextureFormat::RGB24);
    Store(texture, texture ? engine::TexturePixels::EncodeToJPG(*texture, engine::ImageEncoder::kDefaultJpegQuality)
                           : std::vector<std::uint8_t>{},
          name, callback);
}

void CaptureUtils::CapturePNG(const engine::Rect& rect, const std::vector<engine::Camera*>& cameras, int bufferDepth,
                              const std::string& name, const Callback& callback) {
    const auto texture = Capture(rect, cameras, bufferDepth, engine::TextureFormat::ARGB32);
    Store(texture, texture ? engine::TexturePixels::EncodeToPNG(*texture) : std::vector<std::uint8_t>{}, name, callback);
}
