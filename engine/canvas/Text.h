#pragma once
#include <memory>
#include <string>

#include "engine/canvas/LayoutElementSizes.h"
#include "engine/canvas/MaskableGraphic.h"
#include "engine/canvas/TextGenerator.h"

namespace engine {

// The canvas kit's text element: lays its text out with the kit's generator inside its
// rectangle and draws one quad per visible character. Grey and dark filters change its colour
// and restore it.
class Text : public MaskableGraphic, public LayoutElementSizes {
    ENGINE_COMPONENT_TYPE(Text)
public:
    const std::string& text() const { return text_; }
    virtual void setText(const std::string& text);
    std::shared_ptr<Font> font() const { return font_; }
    void setFont(std::shared_ptr<Font> font);

    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool alignByGeometry = false;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    std::shared_ptr<Material> defaultMaterial() const override;
    // Process-wide, on the "UI/Default" shader, made on first use; shared like the graphic's.
    static const std::shared_ptr<Material>& DefaultTextMaterial();

    // Canvas pixels per unit: the canvas's scale factor.
    float pixelsPerUnit() const;
    TextGenerationSettings GetGenerationSettings(const Vector2& extents) const;
    // The generator of the last mesh build, and the one layout questions use.
    TextGenerator& cachedTextGenerator() { return generator_; }
    TextGenerator& cachedTextGeneratorForLayout() { return layoutGenerator_; }
    // What layout asks of the text: its widest line, and its height wrapped at its width.
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }

    // Colour filters. Grey: luma (0.299 r + 0.587 g + 0.114 b) in every channel, alpha 1; dark:
    // the colour times the scale, alpha 1; origin: the colour from before the first filter.
    void ApplyGrey();
    void ApplyDark(float scale);
    void ApplyOrigin();
    bool isCoveredGrey = false;
    bool isCoveredDary = false;
    Color lastColor{1, 1, 1, 1};

    // The UTF-16 text that is laid out; a subclass may lay out a rewritten text.
    virtual std::u16string_view layoutText() const;

    Component* CloneOnto(GameObject& target) const override;

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;
    void CopyTextTo(Text& copy) const;

    std::u16string text16_;

private:
    std::string text_;
    std::shared_ptr<Font> font_;
    TextGenerator generator_;
    mutable TextGenerator layoutGenerator_;
};

}  // namespace engine
