/*
 * Creates the fonts, images and filled rectangles the HTML engine draws with, and caches the first
 * two by a key built from the request. A request is answered from the cache when possible;
 * otherwise a new object is made and added. All fonts share one true-type font, which they fetch
 * through the device when they measure or draw. Release empties everything, and later requests
 * start afresh.
 */
#include "ui/html/NGUIDevice.h"

#include <fmt/format.h>

#include "core/VQRLog.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/SpriteWidget.h"
#include "resources/ResManager.h"
#include "resources/binders/ResCache.h"
#include "resources/loaders/AbstractLoader.h"
#include "ui/html/HtmlImageSource.h"
#include "ui/html/NGUIDrawParts.h"

namespace {

constexpr const char* kTag = "NGUIDevice";
// One below the depth of 2 that text and images are given.
constexpr int kFillDepth = 1;

void releaseEntry(engine::HtmlFont& font) { font.OnRelease(); }
void releaseImage(engine::HtmlImage& image) { image.OnRelease(); }

}  // namespace

const std::shared_ptr<NGUIDevice>& NGUIDevice::Instance() {
    static const auto device = std::make_shared<NGUIDevice>();
    return device;
}

std::shared_ptr<engine::HtmlFont> NGUIDevice::LoadFont(const std::string& face, int size, bool bold, bool italic) {
    const std::string key = fmt::format("{0}{1}{2}{3}", face, size, bold ? "b" : "", italic ? "i" : "");
    if (auto font = fonts_.Find(key)) return font;
    // The font holds the device weakly: the device owns the cache and the cache owns the font, so
    // a strong pointer would form a cycle. Once the device is gone, the getter gives null.
    auto font = std::make_shared<NGUIFont>(face, size, bold, italic, [weak = weak_from_this()] {
        const auto device = weak.lock();
        return device ? device->TrueFont() : nullptr;
    });
    // A font beyond the bound holds nothing to release, so it simply lives with its text.
    fonts_.Add(key, font, &releaseEntry);
    return font;
}

std::shared_ptr<engine::HtmlImage> NGUIDevice::LoadImage(const std::string& src, int fps) {
    if (auto image = images_.Find(src)) {
        // A cached image may still be waiting for its atlas, so each repeated request checks
        // whether the download has arrived.
        image->LoadArrivedAtlas();
        return image;
    }
    // Room is made before the image is constructed, because the constructor already starts
    // loading. The blank substitute has an empty source, loads nothing and isn't cached.
    if (!images_.MakeRoom(&releaseImage)) {
        VQRLog::Warning(kTag, "{0} images are in use; {1} shows blank", images_.capacity(), src);
        return std::make_shared<NGUIImage>(std::string(), -1, nullptr);
    }
    auto clockFont = HtmlImageSource::IsClock(src) ? LoadFont("code", 16, false, false) : nullptr;
    auto image = std::make_shared<NGUIImage>(src, fps, std::move(clockFont));
    images_.Add(src, image, &releaseImage);
    return image;
}

void NGUIDevice::FillRect(const engine::HtmlRect& rect, const engine::Color& color, engine::Transform* root) {
    if (!NGUIDrawParts::HasRoot(root)) return;
    engine::GameObject* child = NGUIDrawParts::MakeChild(*root, "fill", "fill", rect);
    auto* sprite = child->AddComponent<engine::SpriteWidget>();
    ResCache::SetUISprite(sprite, kFillAtlasPath, kFillSprite);
    NGUIDrawParts::Shape(*sprite, rect, color, kFillDepth);
}

void NGUIDevice::Release() {
    fonts_.Clear(&releaseEntry);
    images_.Clear(&releaseImage);
    // The device's font pointer goes before the loader that supplied it. Clearing the tried flag
    // lets the next request load again.
    trueFont_.reset();
    if (trueFontLoader_) trueFontLoader_->Release();
    trueFontLoader_.reset();
    trueFontTried_ = false;
}

std::shared_ptr<engine::Font> NGUIDevice::TrueFont() {
    // The tried flag keeps a failed load from being repeated, and logged again, for every piece of
    // text measured.
    if (trueFont_ || trueFontTried_) return trueFont_;
    trueFontTried_ = true;
    ResManager::LoadAsset(kTrueFontPath, engine::AssetType::Font,
                          [this](bool, const ResManager::Object& asset, const std::shared_ptr<AbstractLoader>& loader) {
                              trueFontLoader_ = loader;
                              trueFont_ = std::dynamic_pointer_cast<engine::Font>(asset);
                          });
    if (!trueFont_) VQRLog::Error(kTag, "true font is null");
    return trueFont_;
}
