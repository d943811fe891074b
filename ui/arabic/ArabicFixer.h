#pragma once
#include <string>
#include <string_view>

// The older line-by-line fixer the text-input labels use: each line that holds Arabic is shaped
// and put into display order for a left-to-right renderer (Latin words and numbers inside keep
// their order), with the vowel marks hidden unless asked for and the digits written as
// Arabic-Indic digits when asked. Lines without Arabic are left as they are. UTF-8 in and out.
class ArabicFixer {
public:
    static std::string Fix(std::string_view text) { return Fix(text, false, true, false); }
    // Same as Fix(text): the fixer always works right to left.
    static std::string Fix(std::string_view text, bool rtl);
    static std::string Fix(std::string_view text, bool showTashkeel, bool useHinduNumbers, bool considerBBCode);
    // The same over HTML text: tags ("<...>") and entities ("&...;") stay as they are where they
    // are; the text between them is fixed run by run.
    static std::string FixHtmlStr(std::string_view text, bool showTashkeel, bool useHinduNumbers, bool considerBBCode);
};
