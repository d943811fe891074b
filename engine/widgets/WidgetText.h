#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/RenderAssets.h"
#include "engine/math/Color.h"
#include "engine/widgets/WidgetGeometry.h"

namespace engine {

// The widget kit's text layout over a table font, with the kit's inline codes (BBCode):
// [rrggbb] and [rrggbbaa] push a colour and [-] pops it; [b], [i], [u], [s], [sub], [sup], [c]
// and [url=...] open styles that [/b], [/i], ... close. Codes measure nothing and draw nothing.
struct WidgetText {
    enum class Alignment { Automatic, Left, Center, Right, Justified };

    struct Settings {
        const Font* font = nullptr;
        float fontSize = 16;
        float spacingX = 0;
        float spacingY = 0;
        bool encoding = true;
        Alignment alignment = Alignment::Left;
        Color color{1, 1, 1, 1};
    };

    // Length in UTF-16 units of the code starting at text[i]; 0 when there is none. A colour
    // code changes `colors` (the stack of pushed colours).
    static size_t ParseSymbol(std::u16string_view text, size_t i, std::vector<Color>* colors = nullptr);
    static std::u16string StripSymbols(std::u16string_view text);
    // Breaks the text into lines no wider than `width` (0: no limit) at blanks, or inside a
    // word longer than a line; at most `maxLines` lines (0: no limit). False when text was cut.
    static bool WrapText(std::u16string_view text, const Settings& settings, float width, int maxLines, std::u16string& out);
    // Width of the widest line and the height of all lines.
    static Vector2 CalculatePrintedSize(std::u16string_view text, const Settings& settings);
    // One quad per visible, non-blank character; lines start at the top-left corner (x, y) and
    // align within `width`. Returns the number of quads added.
    static int Print(std::u16string_view text, const Settings& settings, float x, float y, float width, WidgetGeometry& out);
    static float LineHeight(const Settings& settings);
};

}  // namespace engine
