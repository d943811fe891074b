#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// The rich-text markup of the canvas kit's text: a tag is recognised only when it is well
// formed and, for a closing tag, closes the innermost open tag of its name; anything else is
// ordinary text.
class RichTextMarkup {
public:
    enum class Kind { Bold, Italic, Size, Color, Material, Quad };
    struct Tag {
        Kind kind;
        bool closing = false;
        size_t length = 0;  // in UTF-16 units, brackets included
        float size = 0;     // size, quad size
        Color color;
        float quadWidth = 1;  // quad width as a multiple of its size
    };

    void Reset() { open_.clear(); }
    // The tag starting at text[i] ('<'), applied to the open-tag stack; empty when it is text.
    std::optional<Tag> Read(std::u16string_view text, size_t i);
    // The innermost open value of that kind, if any.
    const Tag* Innermost(Kind kind) const;

    static std::optional<Color> ParseColor(std::u16string_view value);

private:
    std::vector<Tag> open_;
};

}  // namespace engine
