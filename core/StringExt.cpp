/*
 * Turns text into integers without throwing. Each public overload handles a missing string itself
 * and hands the rest to one template, which trims, parses and falls back to the default.
 */
#include "core/StringExt.h"

#include <charconv>
#include <string_view>

namespace {

// The range from tab to carriage return also covers line feed, vertical tab and form feed,
// whatever the locale.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

template <class Int>
Int parse(std::string_view text, Int defaultValue) {
    text = trimmed(text);
    // from_chars takes a minus but no plus; "+-1" must still fail.
    if (text.size() > 1 && text.front() == '+' && text[1] >= '0' && text[1] <= '9') text.remove_prefix(1);
    Int value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first foreign character, so "12abc" yields 12 with text left over and
    // is refused by the end test.
    if (error != std::errc() || end != text.data() + text.size()) return defaultValue;
    return value;
}

}  // namespace

std::int32_t StringExt::ToInt32(const char* str, std::int32_t defaultValue) {
    // The null test must come first, since a string_view cannot be built from a null pointer.
    return str == nullptr ? defaultValue : parse<std::int32_t>(str, defaultValue);
}

std::int32_t StringExt::ToInt32(const std::optional<std::string>& str, std::int32_t defaultValue) {
    return str ? parse<std::int32_t>(*str, defaultValue) : defaultValue;
}

std::int64_t StringExt::ToInt64(const char* str, std::int64_t defaultValue) {
    return str == nullptr ? defaultValue : parse<std::int64_t>(str, defaultValue);
}

std::int64_t StringExt::ToInt64(const std::optional<std::string>& str, std::int64_t defaultValue) {
    return str ? parse<std::int64_t>(*str, defaultValue) : defaultValue;
}
