#pragma once
#include <string>
#include <string_view>

// Logical text to display order for left-to-right renderers, line by line, with the Unicode
// Bidirectional Algorithm (ICU's), keeping the widget kit's inline codes attached to the text
// they govern. Indices are UTF-16 units. Levels: 0 left to right, 1 right to left, and for
// the code variant 2, decided by the text.
class BidiDisplay {
public:
    // Drops carriage returns and turns "&RLM;" and the other mnemonics into their formatting
    // characters.
    static std::u16string ReplaceMnemonics(std::u16string_view text);
    // 1 when the first strong character is right to left, else 0. The code variant skips the
    // kit's inline codes, the HTML one tags and the entities "&lt;", "&gt;" and "&nbsp;".
    static int GetBaseLevel(std::u16string_view text);
    static int GetBBCodeBaseLevel(std::u16string_view text);
    static int GetHtmlBaseLevel(std::u16string_view text);
    static std::u16string GetDisplay(std::u16string_view text, int baseLevel);
    static std::u16string GetBBCodeDisplay(std::u16string_view text, int baseLevel);
    // One line, reshaped, reordered as one line at that paragraph level, formatting characters
    // dropped and right-to-left characters mirrored. Throws std::runtime_error when ICU fails.
    static std::u16string DisplayLine(std::u16string_view line, int level);
};
