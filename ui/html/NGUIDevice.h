#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/bundle/RenderAssets.h"
#include "engine/html/HtmlDevice.h"
#include "ui/html/BoundedCache.h"
#include "ui/html/NGUIFont.h"
#include "ui/html/NGUIImage.h"

class AbstractLoader;

// The HTML engine's device on the widget kit: fonts by face, size and style, images by source,
// rectangles filled with a white sprite. Fonts and images are kept for later texts; since their
// keys come from the HTML, each cache is bounded and makes room by dropping the oldest entry no
// text uses. Main thread only.
class NGUIDevice : public engine::HtmlDevice, public std::enable_shared_from_this<NGUIDevice> {
public:
    static constexpr std::size_t kMaxFonts = 64;
    static constexpr std::size_t kMaxImages = 256;
    static constexpr const char* kTrueFontPath = "Fonts/Common/PingFang Regular";
    static constexpr const char* kFillAtlasPath = "Atlases/CommonUI/CommonUI";
    static constexpr const char* kFillSprite = "bg_white";

    // The device the demo component registers with the engine.
    static const std::shared_ptr<NGUIDevice>& Instance();

    std::shared_ptr<engine::HtmlFont> LoadFont(const std::string& face, int size, bool bold, bool italic) override;
    std::shared_ptr<engine::HtmlImage> LoadImage(const std::string& src, int fps) override;
    void FillRect(const engine::HtmlRect& rect, const engine::Color& color, engine::Transform* root) override;
    // Every cached font and image is released, and the true-type font's reference with them.
    void Release() override;

    // The shared true-type font, loaded through the resource API when first asked for; null
    // (logged once until the next release) when it cannot be loaded.
    std::shared_ptr<engine::Font> TrueFont();

    std::size_t fontCount() const { return fonts_.size(); }
    std::size_t imageCount() const { return images_.size(); }

private:
    BoundedCache<NGUIFont> fonts_{kMaxFonts};
    BoundedCache<NGUIImage> images_{kMaxImages};
    std::shared_ptr<engine::Font> trueFont_;
    std::shared_ptr<AbstractLoader> trueFontLoader_;
    bool trueFontTried_ = false;
};
