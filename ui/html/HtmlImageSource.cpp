/*
 * Splits an image source into atlas and sprite names and recognises the clock source, accepting
 * names of plain ASCII characters only.
 */
#include "ui/html/HtmlImageSource.h"

#include <algorithm>

#include "engine/bundle/AsciiLower.h"

namespace {

bool isPlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace

std::optional<HtmlImageSource> HtmlImageSource::Parse(std::string_view src) {
    // The split is at the first slash. With "a/b/c" the sprite would be "b/c", whose slash fails
    // the plain name check.
    const size_t slash = src.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view atlas = src.substr(0, slash), sprite = src.substr(slash + 1);
    if (!isPlainName(atlas) || !isPlainName(sprite)) return std::nullopt;
    return HtmlImageSource{std::string(atlas), std::string(sprite)};
}

bool HtmlImageSource::IsClock(std::string_view src) { return engine::AsciiEqualIgnoringCase(src, "#time"); }
