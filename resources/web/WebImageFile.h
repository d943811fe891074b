#pragma once
#include <memory>
#include <string>

#include "engine/bundle/Asset.h"

// An image file that a script downloaded into the data directory, decoded into a new texture
// of the given format, named `name`. Null for a path that is not a plain relative one, a missing
// file, or bytes that do not decode (the decoder caps the file's size and the image's sides).
namespace WebImageFile {

std::shared_ptr<engine::Texture2D> Decode(const std::string& path, const std::string& name,
                                          engine::TextureFormat format);

}  // namespace WebImageFile
