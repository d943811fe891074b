/*
 * Resolves an image source to a sprite or to the live clock, gives its size for layout and draws
 * it as a child object. For a sprite, construction loads the atlas and then measures. If the atlas
 * isn't local yet, a download is requested and both steps are repeated when the image is next
 * asked for. Drawing uses whatever was resolved by then, and release gives the atlas's loader
 * back.
 */
#include "ui/html/NGUIImage.h"

#include <chrono>
#include <ctime>
#include <utility>

#include <fmt/format.h>

#include "core/VQRCore.h"
#include "core/VQRLog.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/SpriteAnimation.h"
#include "engine/widgets/SpriteWidget.h"
#include "resources/ResManager.h"
#include "resources/binders/ResCacheBinding.h"
#include "resources/loaders/AbstractLoader.h"
#include "ui/html/HtmlImageSource.h"
#include "ui/html/NGUIDrawParts.h"
#include "ui/html/NGUIHTML.h"

namespace {

constexpr const char* kTag = "NGUIImage";
constexpr int kDepth = 2;

// 15 becomes 16 and 16 stays. An even size halves exactly in the integer centring of MakeChild.
int roundUpToEven(int value) { return value + (value & 1); }

// The first sprite whose name starts with the prefix: an animation's first frame.
const engine::WidgetSprite* firstWithPrefix(const engine::WidgetAtlas& atlas, const std::string& prefix) {
    // First means first in the atlas's own order; the names aren't sorted here.
    for (const engine::WidgetSprite& sprite : atlas.sprites) {
        if (sprite.name.starts_with(prefix)) return &sprite;
    }
    return nullptr;
}

}  // namespace

NGUIImage::NGUIImage(const std::string& src, int fps, std::shared_ptr<engine::HtmlFont> clockFont)
    : isAnim(fps >= 0), FPS(fps) {
    // The clock has a fixed size and needs no atlas, so loading and measuring are skipped.
    if (HtmlImageSource::IsClock(src)) {
        isTime = true;
        timeFont = std::move(clockFont);
        width_ = kClockWidth;
        height_ = kClockHeight;
        return;
    }
    LoadAtlas(src);
    Measure();
}

void NGUIImage::LoadAtlas(const std::string& src) {
    const auto source = HtmlImageSource::Parse(src);
    // An empty source is the deliberate blank image of a full cache, so it passes without a
    // warning.
    if (!source && src.empty()) return;
    if (!source) {
        VQRLog::Warning(kTag, "image source is not an atlas and a sprite of plain names: {0}", src);
        return;
    }
    // Stored before the atlas is known to be local, because measuring after a late arrival still
    // needs the name.
    spriteName = source->sprite;
    const std::string path = source->AtlasPath();
    if (!ResManager::IsLocalAsset(path)) {
        awaitedAtlas_ = path;
        ResManager::TryLoadAsset(path);
        return;
    }
    LoadLocalAtlas(path);
}

void NGUIImage::LoadArrivedAtlas() {
    if (awaitedAtlas_.empty() || !ResManager::IsLocalAsset(awaitedAtlas_)) return;
    // The path is emptied as it is taken, so the arrived atlas is loaded once and later calls
    // return early.
    LoadLocalAtlas(std::exchange(awaitedAtlas_, {}));
    Measure();
}

void NGUIImage::LoadLocalAtlas(const std::string& path) {
    ResManager::LoadAsset(path, engine::AssetType::GameObject,
                          [this](bool, const ResManager::Object& asset, const std::shared_ptr<AbstractLoader>& loader) {
                              // The loader is kept whatever the outcome, so that OnRelease can
                              // give it back.
                              _loader = loader;
                              uiAtlas = ResCacheBinding::TemplateComponent<engine::WidgetAtlas>(asset);
                          });
}

void NGUIImage::Measure() {
    const engine::WidgetAtlas* atlas = uiAtlas.get();
    // Without an atlas or a matching sprite the size stays as it was, 1 by 1 for a new image.
    if (atlas == nullptr) return;
    // For an animation the name is a prefix: "coin" would match "coin_01", whose size then stands
    // for all frames.
    const engine::WidgetSprite* sprite = isAnim ? firstWithPrefix(*atlas, spriteName) : atlas->GetSprite(spriteName);
    if (sprite == nullptr) return;
    shownSprite_ = sprite->name;
    width_ = roundUpToEven(sprite->width);
    height_ = roundUpToEven(sprite->height);
}

void NGUIImage::Draw(const std::string& id, const engine::HtmlRect& rect, const engine::Color& color,
                     const std::string& linkText, engine::Transform* root) {
    if (isTime) {
        // The name is fixed and the given id ignored, because NGUIDemo finds clocks to refresh by
        // it. Without a clock font nothing is drawn.
        if (timeFont) timeFont->Draw("time", ClockText(), rect, color, {}, linkText, root);
        return;
    }
    if (!NGUIDrawParts::HasRoot(root)) return;
    engine::GameObject* child = NGUIDrawParts::MakeChild(*root, id, "image", rect);
    auto* sprite = child->AddComponent<engine::SpriteWidget>();
    sprite->atlas = uiAtlas;
    sprite->spriteName = shownSprite_;
    NGUIDrawParts::Shape(*sprite, rect, color, kDepth);
    // The host is looked up at draw time, and a root without an NGUIHTML is allowed: its image
    // just isn't mirrored.
    const NGUIHTML* host = root->gameObject()->GetComponent<NGUIHTML>();
    if (VQRCore::IsArabic && host != nullptr && host->isArabicFlip) sprite->isflipVert = true;
    if (isAnim) {
        auto* animation = child->AddComponent<engine::SpriteAnimation>();
        animation->framesPerSecond = FPS;
        animation->namePrefix = spriteName;
    }
    NGUIDrawParts::AttachLink(*child, *sprite, linkText, *root);
}

void NGUIImage::OnRelease() {
    // Forgetting the awaited path keeps a download that arrives later from loading into a released
    // image.
    awaitedAtlas_.clear();
    if (_loader) _loader->Release();
    _loader.reset();
    uiAtlas = nullptr;
}

std::string NGUIImage::ClockText() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder keeps the part below one second: 12345 ms gives 345. Seconds and milliseconds
    // come from the same clock reading.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    return fmt::format("{0:02}:{1:02}:{2:02}.{3:03}", local.tm_hour, local.tm_min, local.tm_sec, millis);
}
