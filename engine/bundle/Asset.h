#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/AssetType.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

// An object loaded from a bundle. Unloading marks it destroyed and frees its data; holders of a
// handle or a shared pointer see IsDestroyed() from then on.
class Asset : public Object {
public:
    explicit Asset(std::string name) { setName(std::move(name)); }
    virtual const AssetType& type() const = 0;
    bool IsA(const AssetType& kind) const { return type().IsA(kind); }

protected:
    void DestroyNow() override {
        MarkDestroyed();
        FreeData();
    }
    virtual void FreeData() {}
};

class TextAsset : public Asset {
public:
    TextAsset(std::string name, std::vector<std::uint8_t> bytes) : Asset(std::move(name)), bytes_(std::move(bytes)) {}
    const AssetType& type() const override { return AssetType::TextAsset; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::string text() const { return {bytes_.begin(), bytes_.end()}; }

private:
    void FreeData() override { bytes_ = {}; }
    std::vector<std::uint8_t> bytes_;
};

// Texture formats by the engine's numbers. The stand-in keeps pixels as 8-bit channels: three
// for RGB24, four (in R, G, B, A byte order) for RGBA32 and ARGB32; other formats are not made.
enum class TextureFormat { RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

// A 2D texture whose pixels are readable: `bytes` holds the rows top to bottom, channels per
// pixel as its format says.
class Texture2D : public Asset {
public:
    Texture2D(std::string name, int width, int height, std::vector<std::uint8_t> bytes,
              TextureFormat format = TextureFormat::RGBA32)
        : Asset(std::move(name)), width_(width), height_(height), format_(format), bytes_(std::move(bytes)) {}
    const AssetType& type() const override { return AssetType::Texture2D; }
    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int channels() const { return format_ == TextureFormat::RGB24 ? 3 : 4; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t>& mutableBytes() { return bytes_; }
    // New content, as loading an image into the texture gives it; the format stays.
    void Replace(int width, int height, std::vector<std::uint8_t> bytes) {
        width_ = width;
        height_ = height;
        bytes_ = std::move(bytes);
    }

    bool mipChain = false;
    bool linear = false;
    // How often the pixels were handed to the device.
    int applyCount = 0;

private:
    void FreeData() override { bytes_ = {}; }
    int width_;
    int height_;
    TextureFormat format_;
    std::vector<std::uint8_t> bytes_;
};

// The area of a sprite inside its texture, in pixels.
struct SpriteRect {
    std::uint32_t x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const SpriteRect&, const SpriteRect&) = default;
};

// A named area of a texture of the same bundle; the texture reads null once it is unloaded.
class Sprite : public Asset {
public:
    Sprite(std::string name, Ref<Texture2D> texture, SpriteRect rect)
        : Asset(std::move(name)), texture_(texture), rect_(rect) {}
    const AssetType& type() const override { return AssetType::Sprite; }
    Texture2D* texture() const { return texture_.get(); }
    const SpriteRect& rect() const { return rect_; }

    // Nine-slice borders in pixels: left, bottom, right, top.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    float pixelsPerUnit = 100;

private:
    Ref<Texture2D> texture_;
    SpriteRect rect_;
};

// An asset of a kind the stand-in keeps only as bytes (materials, shaders, clips, templates).
class RawAsset : public Asset {
public:
    RawAsset(std::string name, const AssetType& kind, std::vector<std::uint8_t> bytes)
        : Asset(std::move(name)), type_(kind), bytes_(std::move(bytes)) {}
    const AssetType& type() const override { return type_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    void FreeData() override { bytes_ = {}; }
    const AssetType& type_;
    std::vector<std::uint8_t> bytes_;
};

// The result of loading every asset of a kind: the kind asked for and the assets found.
class AssetArray : public Object {
public:
    AssetArray(const AssetType& elementType, std::vector<std::shared_ptr<Asset>> items)
        : elementType_(elementType), items_(std::move(items)) {}
    const AssetType& elementType() const { return elementType_; }
    const std::vector<std::shared_ptr<Asset>>& items() const { return items_; }

protected:
    void DestroyNow() override { MarkDestroyed(); }

private:
    const AssetType& elementType_;
    std::vector<std::shared_ptr<Asset>> items_;
};

}  // namespace engine
