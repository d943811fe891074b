/*
 * Saves the back buffer as PNG files or hands it out as a texture. A request for a file only
 * queues its path, and EndFrame later takes one capture, encodes it once and writes the same bytes
 * to each queued path. The queue is shared by the whole process and is emptied before any file is
 * written.
 */
#include "engine/images/ScreenCapture.h"

#include <fstream>
#include <vector>

#include "engine/bundle/RenderAssets.h"
#include "engine/images/TexturePixels.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/services/Debug.h"

namespace engine {
namespace {

std::vector<std::string>& pending() {
    static std::vector<std::string> paths;
    return paths;
}

void write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();  // a small picture reaches the file only here
    // A stream keeps its failure state, so this one test covers opening, writing and closing.
    if (!out) Debug::LogError("ScreenCapture: cannot write '" + path + "'");
}

}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& path) { pending().push_back(path); }

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
    RenderTexture& screen = RenderPipeline::BackBuffer();
    const std::size_t size = static_cast<std::size_t>(screen.width()) * screen.height() * 4;
    // Allocated in full because ReadPixels writes nothing into a texture whose bytes do not fill
    // it.
    auto texture = std::make_shared<Texture2D>("Screenshot", screen.width(), screen.height(),
                                               std::vector<std::uint8_t>(size, 0));
    TexturePixels::ReadPixels(*texture, screen, Rect(0, 0, static_cast<float>(screen.width()),
                                                       static_cast<float>(screen.height())), 0, 0);
    return texture;
}

void ScreenCapture::EndFrame() {
    if (pending().empty()) return;
    const std::vector<std::string> paths = std::move(pending());
    // A moved-from vector has unspecified contents, so it is cleared explicitly.
    pending().clear();
    const std::vector<std::uint8_t> png = TexturePixels::EncodeToPNG(*CaptureScreenshotAsTexture());
    for (const std::string& path : paths) write(path, png);
}

int ScreenCapture::pendingCount() { return static_cast<int>(pending().size()); }
void ScreenCapture::ResetForTests() { pending().clear(); }

}  // namespace engine
