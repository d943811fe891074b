#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/bundle/RenderAssets.h"
#include "engine/html/HtmlDevice.h"

// A font of the HTML device: a face, a size and a style, measured and drawn with the device's
// one true-type font (handed in as a getter, since the device loads it when first needed).
// Without that font every character is half the size wide and a line is the size high.
class NGUIFont : public engine::HtmlFont {
public:
    using TrueFont = std::function<std::shared_ptr<engine::Font>()>;

    NGUIFont(std::string face, int size, bool bold, bool italic, TrueFont trueFont);

    const std::string& face() const { return face_; }
    int size() const { return size_; }
    bool bold() const { return bold_; }
    bool italic() const { return italic_; }

    int Width(std::string_view utf8) override;
    int LineHeight() override;
    // A child named after the id ("label" when empty) carrying a label with the chunk's text.
    void Draw(const std::string& id, const std::string& text, const engine::HtmlRect& rect, const engine::Color& color,
              const engine::HtmlTextEffect& effect, const std::string& linkText, engine::Transform* root) override;

private:
    std::string face_;
    int size_;
    bool bold_, italic_;
    TrueFont trueFont_;
};
