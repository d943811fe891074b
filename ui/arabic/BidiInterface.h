#pragma once
#include <string>
#include <string_view>

// The display functions as the scripts call them, over UTF-8 text. The display forms never
// throw: a failure is logged with the input, which is then returned unchanged.
class BidiInterface {
public:
    static int GetBaseLevel(std::string_view text);
    static int GetBBCodeBaseLevel(std::string_view text);
    static int GetHtmlBaseLevel(std::string_view text);
    static std::string GetDisplay(std::string_view text, int baseLevel);
    static std::string GetBBCodeDisplay(std::string_view text, int baseLevel);
};
