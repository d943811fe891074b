#pragma once
#include <memory>
#include <string>

#include "engine/html/HtmlDevice.h"
#include "engine/scene/Ref.h"
#include "engine/widgets/WidgetAtlas.h"

class AbstractLoader;

// An image of the HTML device, made once per source: the live clock ("#time") or a sprite of
// a widget atlas ("atlas/sprite"). The atlas is loaded when it is on the device and its loader
// reference kept until OnRelease; an atlas still to be downloaded is asked for and the image
// stays empty (1 by 1) until it is asked for again once the download has arrived.
class NGUIImage : public engine::HtmlImage {
public:
    static constexpr int kClockWidth = 120;
    static constexpr int kClockHeight = 20;

    // clockFont draws the "#time" source and is unused by the others.
    NGUIImage(const std::string& src, int fps, std::shared_ptr<engine::HtmlFont> clockFont);

    bool isTime = false;
    std::shared_ptr<engine::HtmlFont> timeFont;
    engine::Ref<engine::WidgetAtlas> uiAtlas;
    std::string spriteName;
    bool isAnim = false;
    int FPS = -1;
    std::shared_ptr<AbstractLoader> _loader;

    int Width() override { return width_; }
    int Height() override { return height_; }
    void Draw(const std::string& id, const engine::HtmlRect& rect, const engine::Color& color,
              const std::string& linkText, engine::Transform* root) override;
    void OnRelease() override;
    // Loads the atlas that was still to be downloaded when the image was made, once it is on
    // the device.
    void LoadArrivedAtlas();

    // The local time as the clock shows it: "HH:MM:SS.mmm".
    static std::string ClockText();

private:
    void LoadAtlas(const std::string& src);
    void LoadLocalAtlas(const std::string& path);
    void Measure();
    int width_ = 1, height_ = 1;
    std::string shownSprite_;  // the sprite itself, or an animation's first frame
    std::string awaitedAtlas_;  // the path of an atlas asked to be downloaded
};
