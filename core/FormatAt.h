#pragma once
#include <source_location>
#include <string>
#include <string_view>

// A format text together with the place in the source that passed it. The location is taken
// where the text is converted, so a caller writes VQRLog::Error(tag, "...") and its own line is
// recorded.
struct FormatAt {
    FormatAt(const char* text, std::source_location where = std::source_location::current())
        : text(text), where(where) {}
    FormatAt(std::string_view text, std::source_location where = std::source_location::current())
        : text(text), where(where) {}
    FormatAt(const std::string& text, std::source_location where = std::source_location::current())
        : text(text), where(where) {}

    std::string_view text;
    std::source_location where;
};
