#pragma once
#include <string_view>

// Orders object names as people read them (letters before their capitals, accents after the
// plain letter), not by code unit; the lists that sort their items by name and the flipbook that
// orders its frames by name use it.
struct NameCollation {
    // Whether `a` comes before `b`; UTF-8 names.
    static bool Before(std::string_view a, std::string_view b);
};
