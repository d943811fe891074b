/*
 * Reads a file from the data directory and decodes its bytes into a fresh texture, giving null
 * when either step fails.
 */
#include "resources/web/WebImageFile.h"

#include "core/FileUtils.h"
#include "engine/images/TexturePixels.h"

namespace WebImageFile {

std::shared_ptr<engine::Texture2D> Decode(const std::string& path, const std::string& name,
                                          engine::TextureFormat format) {
    const auto bytes = FileUtils::ReadFileBytesInData(path);
    if (!bytes) return nullptr;
    // Starts as 0 by 0 without pixels; LoadImage fills it from the bytes.
    auto texture = std::make_shared<engine::Texture2D>(name, 0, 0, std::vector<std::uint8_t>{}, format);
    if (!engine::TexturePixels::LoadImage(*texture, *bytes)) return nullptr;
    return texture;
}

}  // namespace WebImageFile
