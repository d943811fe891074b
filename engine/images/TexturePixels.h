#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/bundle/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class RenderTexture;

// The readable pixels of a 2D texture as scripts and captures use them. Pixel (0, 0) is the
// bottom-left one, as the engine counts; reads outside the texture clamp to its edge.
namespace TexturePixels {

// A new RGBA32 texture of the size (at least 1 x 1), every pixel clear black.
std::shared_ptr<Texture2D> Blank(std::string name, int width, int height);
// Whether the bytes hold every pixel the size and format ask for; the other helpers read a
// texture that does not as clear black and write nothing into it.
bool IsReadable(const Texture2D& texture);

Color32 GetPixel32(const Texture2D& texture, int x, int y);
// Writes outside the texture are dropped.
void SetPixel32(Texture2D& texture, int x, int y, Color32 color);
// Bilinear between the four nearest pixel centres, u and v from 0 to 1 across the texture.
Color GetPixelBilinear(const Texture2D& texture, float u, float v);
// Every pixel to the one colour.
void Fill(Texture2D& texture, Color32 color);
// Every pixel, bottom row first.
std::vector<Color32> GetPixels32(const Texture2D& texture);

// Copies the rectangle of the active render texture (the screen when none is active), from its
// bottom-left corner, into the texture at (destX, destY). The part of the rectangle outside the
// source or outside the texture is left out; the number of pixels copied is returned.
int ReadPixels(Texture2D& texture, const Rect& source, int destX, int destY);
int ReadPixels(Texture2D& texture, RenderTexture& from, const Rect& source, int destX, int destY);
// Hands the pixels to the device; the stand-in counts it.
void Apply(Texture2D& texture);

// Decodes PNG or JPEG bytes into the texture, which takes the image's size and keeps its
// format's channels. Bytes that do not decode leave the texture as it was.
bool LoadImage(Texture2D& texture, std::span<const std::uint8_t> bytes, std::string* whyNot = nullptr);
std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture);
std::vector<std::uint8_t> EncodeToJPG(const Texture2D& texture, int quality = 75);

}  // namespace TexturePixels
}  // namespace engine
