#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/bundle/RenderAssets.h"
#include "engine/canvas/TextGenerator.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetText.h"

namespace engine {

// The widget kit's text: wraps and prints its text with the kit's inline codes inside its
// rectangle (or resizes to it), with an optional shadow or outline drawn under the letters.
// Grey and dark filters change its colours and restore them.
class Label : public Widget {
    ENGINE_COMPONENT_TYPE(Label)
public:
    enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
    enum class Effect { None, Shadow, Outline, Outline8 };
    using Alignment = WidgetText::Alignment;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    std::shared_ptr<Font> font;
    int fontSize = 16;
    FontStyle fontStyle = FontStyle::Normal;
    Alignment alignment = Alignment::Automatic;
    Overflow overflowMethod = Overflow::ShrinkContent;
    Effect effectStyle = Effect::None;
    Color effectColor{0, 0, 0, 1};
    Vector2 effectDistance{1, 1};
    bool supportEncoding = true;
    int maxLineCount = 0;
    int spacingX = 0;
    int spacingY = 0;

    // Right-to-left display: with `AutoFixArabic` and a direction installed, the text is shown
    // in display order (its paragraph level kept in `mBaseLevel`); `considerEast` is passed to
    // the right-to-left wrapping.
    struct Direction {
        std::function<int(std::u16string_view text, bool codes)> baseLevel;
        std::function<std::u16string(std::u16string_view text, int level, bool codes)> display;
    };
    inline static Direction direction;
    bool AutoFixArabic = false;
    bool considerEast = false;
    int mBaseLevel = 0;
    void StartArabicInit() override;

    // The text as wrapped for the last fill, codes kept; and the size it printed at.
    std::string processedText() const;
    Vector2 printedSize() const { return printedSize_; }

    void ApplyGrey();
    void ApplyDark(float scale);
    void ApplyOrigin();
    bool isCovered = false;
    Color lastColor{1, 1, 1, 1};
    Color lastEffectColor{0, 0, 0, 1};

    Component* CloneOnto(GameObject& target) const override;

protected:
    void OnFill(WidgetGeometry& geometry) override;

private:
    WidgetText::Settings settings() const;
    void Wrap(const WidgetText::Settings& s, float wrapWidth, int lines, std::u16string& out);
    void ApplyFilter(Color (*change)(const Color&, float), float scale);
    std::string text_;
    std::u16string text16_;
    std::u16string processed_;
    Vector2 printedSize_;
    WidgetGeometry effectScratch_;  // the letters while their effect copies are made
};

}  // namespace engine
