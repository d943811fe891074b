#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/RenderAssets.h"
#include "engine/canvas/UIVertex.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct TextGenerationSettings {
    std::shared_ptr<Font> font;
    Color color{1, 1, 1, 1};
    int fontSize = 14;
    float lineSpacing = 1;
    bool richText = true;
    float scaleFactor = 1;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    bool alignByGeometry = false;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Vector2 generationExtents;  // the rectangle to lay out in, in pixels
    Vector2 pivot{0.5f, 0.5f};
};

// One entry per UTF-16 unit of the text: where the pen stood and how far the character moved
// it. Markup, line breaks, the second half of a surrogate pair and characters cut off by
// truncation have width 0.
struct UICharInfo {
    Vector2 cursorPos;
    float charWidth = 0;
};

struct UILineInfo {
    int startCharIdx = 0;
    int height = 0;
    float topY = 0;
    float leading = 0;
};

// The canvas kit's text layout over a table font. It emits one quad (four vertices: top left,
// top right, bottom right, bottom left) for each visible character, that is each character
// with a width that is not a blank (U+0020 or a tab); markup of the kit's rich text (<b>, <i>,
// <size=n>, <color=...>, <material=n>, <quad .../>) is measured as nothing and not drawn,
// except that a quad tag draws one quad of its own. Storage is kept between runs.
class TextGenerator {
public:
    // Blanks move the pen and draw nothing.
    static constexpr bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }

    bool Populate(std::u16string_view text, const TextGenerationSettings& settings);

    const std::vector<UIVertex>& verts() const { return verts_; }
    const std::vector<UICharInfo>& characters() const { return characters_; }
    const std::vector<UILineInfo>& lines() const { return lines_; }
    int vertexCount() const { return static_cast<int>(verts_.size()); }
    int characterCount() const { return static_cast<int>(characters_.size()); }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    int characterCountVisible() const { return static_cast<int>(verts_.size() / 4); }

    // Widest line without wrapping, and the height when wrapped at the settings' width, in pixels.
    float GetPreferredWidth(std::u16string_view text, const TextGenerationSettings& settings);
    float GetPreferredHeight(std::u16string_view text, const TextGenerationSettings& settings);

private:
    struct Glyph {
        char32_t codePoint = 0;
        float size = 0;
        float advance = 0;
        Color32 color;
        bool markup = false;
        bool quad = false;
        float quadWidth = 0;
    };
    struct Line {
        int start = 0;
        int end = 0;  // one past the last unit
        float width = 0;
        float height = 0;
        float maxSize = 0;
    };
    void Measure(std::u16string_view text, const TextGenerationSettings& settings);
    void BreakLines(std::u16string_view text, const TextGenerationSettings& settings);
    void Place(std::u16string_view text, const TextGenerationSettings& settings);
    float LineHeight(const Line& line, const TextGenerationSettings& settings) const;

    std::vector<Glyph> glyphs_;
    std::vector<Line> layout_;
    std::vector<UIVertex> verts_;
    std::vector<UICharInfo> characters_;
    std::vector<UILineInfo> lines_;
};

}  // namespace engine
