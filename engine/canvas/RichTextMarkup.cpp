/*
 * Recognises rich-text tags one at a time and keeps a stack of those still open. The caller passes
 * the position of an opening bracket; a valid opening tag is pushed, a valid closing tag pops its
 * partner, and a rejected tag leaves the stack as it was. The current style is then found by
 * searching the stack from the top. Tags must be read in text order, after a reset for each new
 * text.
 */
#include "engine/canvas/RichTextMarkup.h"

#include <array>
#include <cstdlib>
#include <string>

#include "engine/math/HexColor.h"

namespace engine {
namespace {

std::string narrow(std::u16string_view s) {
    std::string out;
    // Every non-ASCII unit becomes a question mark, so it can match neither a colour name nor a
    // number.
    for (char16_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

std::optional<float> number(std::u16string_view value) {
    const std::string text = narrow(value);
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str(), &end);
    // The whole text must be consumed, so "20px" is refused. Writing the test as a negated
    // comparison also refuses NaN, along with negative values.
    if (end != text.c_str() + text.size() || !(parsed >= 0)) return std::nullopt;
    return parsed;
}

// Attribute value of name=... inside a quad tag's body ("size=20 width=1.5").
std::optional<float> attribute(std::u16string_view body, std::u16string_view name) {
    size_t at = 0;
    while ((at = body.find(name, at)) != std::u16string_view::npos) {
        // The name must begin a word: looking for "width" in "minwidth=2 width=3" skips the first
        // match and returns 3.
        const bool startsWord = at == 0 || body[at - 1] == u' ';
        const size_t eq = at + name.size();
        if (startsWord && eq < body.size() && body[eq] == u'=') {
            size_t end = body.find(u' ', eq + 1);
            return number(body.substr(eq + 1, end == std::u16string_view::npos ? std::u16string_view::npos : end - eq - 1));
        }
        at = eq;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Color> RichTextMarkup::ParseColor(std::u16string_view value) {
    static const std::array<std::pair<const char*, Color>, 8> named{{{"red", {1, 0, 0, 1}},
                                                                     {"green", {0, 1, 0, 1}},
                                                                     {"blue", {0, 0, 1, 1}},
                                                                     {"white", {1, 1, 1, 1}},
                                                                     {"black", {0, 0, 0, 1}},
                                                                     {"yellow", {1, 0.92f, 0.016f, 1}},
                                                                     {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                                                     {"orange", {1, 0.65f, 0, 1}}}};
    const std::string text = narrow(value);
    for (const auto& [name, color] : named) {
        if (text == name) return color;
    }
    // Names are matched exactly, in lower case; anything else must be a hex colour after the hash
    // sign.
    if (text.empty() || text[0] != '#') return std::nullopt;
    return ParseHexColor(std::string_view(text).substr(1));
}

// The pointer leads into the stack, so it is good only until the next tag is read or the stack is
// reset.
const RichTextMarkup::Tag* RichTextMarkup::Innermost(Kind kind) const {
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
        if (it->kind == kind) return &*it;
    }
    return nullptr;
}

std::optional<RichTextMarkup::Tag> RichTextMarkup::Read(std::u16string_view text, size_t i) {
    const size_t close = text.find(u'>', i);
    if (close == std::u16string_view::npos) return std::nullopt;
    std::u16string_view body = text.substr(i + 1, close - i - 1);
    Tag tag{};
    tag.kind = Kind::Bold;
    // Brackets are counted, so a size tag with value 20 has length 9 and the caller can skip it
    // whole.
    tag.length = close - i + 1;
    tag.closing = !body.empty() && body[0] == u'/';
    if (tag.closing) body.remove_prefix(1);
    const size_t eq = body.find(u'=');
    // The name ends at the first equals sign or space: "size=20" gives "size", and "quad size=20
    // width=1.5" gives "quad". With neither present, the whole body is the name.
    const std::u16string_view name = body.substr(0, std::min(eq, body.find(u' ')));
    const std::u16string_view value = eq == std::u16string_view::npos ? std::u16string_view{} : body.substr(eq + 1);
    if (name == u"b") tag.kind = Kind::Bold;
    else if (name == u"i") tag.kind = Kind::Italic;
    else if (name == u"size") tag.kind = Kind::Size;
    else if (name == u"color") tag.kind = Kind::Color;
    else if (name == u"material") tag.kind = Kind::Material;
    else if (name == u"quad") tag.kind = Kind::Quad;
    else return std::nullopt;

    if (tag.closing) {
        // A closing tag may hold nothing but its name and must match the top of the stack: with b
        // and then i open, a closing b is plain text until i is closed.
        if (body != name || open_.empty() || open_.back().kind != tag.kind) return std::nullopt;
        open_.pop_back();
        return tag;
    }
    switch (tag.kind) {
        case Kind::Bold:
        case Kind::Italic:
            if (body != name) return std::nullopt;
            break;
        case Kind::Size: {
            const auto size = number(value);
            if (!size) return std::nullopt;
            tag.size = *size;
            break;
        }
        case Kind::Color: {
            const auto color = ParseColor(value);
            if (!color) return std::nullopt;
            tag.color = *color;
            break;
        }
        case Kind::Material:
            // The value must be a number for the tag to count, but it is not stored.
            if (!number(value)) return std::nullopt;
            break;
        case Kind::Quad:
            tag.size = attribute(body, u"size").value_or(0);
            tag.quadWidth = attribute(body, u"width").value_or(1);
            // Since it is never pushed, a closing quad tag finds no partner and stays text.
            return tag;  // a quad opens nothing
    }
    open_.push_back(tag);
    return tag;
}

}  // namespace engine
