#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

class Transform;

// A place in the laid-out text, in pixels: x to the right and y downward from the text's
// top-left corner.
struct HtmlRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const HtmlRect&, const HtmlRect&) = default;
};

// The effect a text chunk is drawn with: a shadow or an outline of a colour and a width.
struct HtmlTextEffect {
    enum class Kind { None, Shadow, Outline };
    Kind kind = Kind::None;
    Color color{0, 0, 0, 1};
    int amount = 1;
    friend bool operator==(const HtmlTextEffect&, const HtmlTextEffect&) = default;
};

// A font the device made: it measures the text the layout places and draws the chunks. `root`
// is what the host passed to the draw (its transform); drawing without one is the device's
// error to report.
class HtmlFont {
public:
    virtual ~HtmlFont() = default;
    virtual int Width(std::string_view utf8) = 0;
    virtual int LineHeight() = 0;
    virtual void Draw(const std::string& id, const std::string& text, const HtmlRect& rect, const Color& color,
                      const HtmlTextEffect& effect, const std::string& linkText, Transform* root) = 0;
    virtual void OnRelease() {}
};

// An image the device made for a source; its size places it in the layout.
class HtmlImage {
public:
    virtual ~HtmlImage() = default;
    virtual int Width() = 0;
    virtual int Height() = 0;
    virtual void Draw(const std::string& id, const HtmlRect& rect, const Color& color, const std::string& linkText,
                      Transform* root) = 0;
    virtual void OnRelease() {}
};

// What the layout engine draws through. The host's kit supplies one and registers it with
// HtmlEngine; the engine asks it for fonts and images while compiling and to fill rectangles
// while drawing.
class HtmlDevice {
public:
    virtual ~HtmlDevice() = default;
    virtual std::shared_ptr<HtmlFont> LoadFont(const std::string& face, int size, bool bold, bool italic) = 0;
    virtual std::shared_ptr<HtmlImage> LoadImage(const std::string& src, int fps) = 0;
    virtual void FillRect(const HtmlRect& rect, const Color& color, Transform* root) = 0;
    // Drops every font and image the device keeps.
    virtual void Release() = 0;
};

}  // namespace engine
