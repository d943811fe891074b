/*
 * Parses an HTML fragment with libxml2 and flattens its tree into the list of items the layout
 * places. The walk goes depth first, and each element changes its own copy of the inherited style,
 * so what it sets ends with it. One whitespace flag lives across the whole walk, which lets spaces
 * collapse over element borders. Neighbouring text of equal style joins into one item.
 */
#include "engine/html/HtmlMarkup.h"

#include <charconv>
#include <memory>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include "engine/math/HexColor.h"

namespace engine {

namespace {

using Document = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

std::string_view nameOf(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// The attribute's value, or nothing when the element lacks it.
bool attribute(const xmlNode* node, const char* name, std::string& out) {
    // The returned string is a copy that the caller has to free. An attribute that is present but
    // empty gives true and an empty string; a missing one leaves out as it was.
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr) return false;
    out = reinterpret_cast<const char*>(value);
    xmlFree(value);
    return true;
}

bool number(std::string_view text, int& out) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: "12px", " 12" and "+12" all fail, as does a value too
    // large for an int. A failure leaves out unchanged.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

// A size from the text within [low, kMaxSize]; false (the inherited value kept) otherwise, so
// no size from outside can overflow the layout's sums.
constexpr int kMaxSize = 1024;
bool size(std::string_view text, int low, int& out) {
    int value = 0;
    if (!number(text, value) || value < low || value > kMaxSize) return false;
    out = value;
    return true;
}

// A non-breaking space is two other bytes in UTF-8, so it does not collapse here and the layout
// does not wrap at it.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

class Walker {
public:
    std::vector<HtmlItem> items;

    void Children(const xmlNode* node, const HtmlStyle& style) {
        for (const xmlNode* child = node->children; child != nullptr; child = child->next) Node(child, style);
    }

private:
    void Node(const xmlNode* node, const HtmlStyle& inherited) {
        if (node->type == XML_TEXT_NODE) return Text(reinterpret_cast<const char*>(node->content), inherited);
        if (node->type != XML_ELEMENT_NODE) return;
        // The copy is what limits a change to this element and its children; siblings start again
        // from the inherited style.
        HtmlStyle style = inherited;
        std::string value;
        // Read before the kinds of element are told apart, so breaks, images and rules carry their
        // own id too.
        if (attribute(node, "id", value)) style.id = value;
        const std::string_view name = nameOf(node);
        if (name == "br") return Break(style, true);
        if (name == "img") return Image(node, style);
        if (name == "hr") return Rule(node, style);
        if (name == "b" || name == "strong") style.bold = true;
        if (name == "i" || name == "em") style.italic = true;
        if (name == "font") Font(node, style);
        if (name == "a" && attribute(node, "href", value)) style.link = value;
        const bool block = name == "p" || name == "div";
        // A soft break on each side keeps the block on lines of its own. The layout ignores a soft
        // break on an empty line, so neighbouring or empty blocks add no blank lines.
        if (block) Break(style, false);
        Children(node, style);
        if (block) Break(style, false);
    }

    static void Font(const xmlNode* node, HtmlStyle& style) {
        std::string value;
        if (attribute(node, "face", value) && !value.empty()) style.face = value;
        if (attribute(node, "size", value)) size(value, 1, style.size);
        if (attribute(node, "color", value)) ParseHtmlColor(value, style.color);
        if (attribute(node, "effect", value)) {
            // Unlike a bad size or colour, an unknown effect does not keep the inherited one: it
            // turns the effect off.
            style.effect.kind = value == "shadow"    ? HtmlTextEffect::Kind::Shadow
                                : value == "outline" ? HtmlTextEffect::Kind::Outline
                                                     : HtmlTextEffect::Kind::None;
        }
        if (attribute(node, "effectcolor", value)) ParseHtmlColor(value, style.effect.color);
        if (attribute(node, "effectamount", value)) size(value, 0, style.effect.amount);
    }

    // Turns "a \n b" into "a b". Whitespace between two blocks follows a break, which has set the
    // flag, so it yields no text and no item.
    void Text(const char* content, const HtmlStyle& style) {
        std::string text;
        for (const char* c = content; c != nullptr && *c != 0; ++c) {
            if (!isSpace(*c)) {
                text += *c;
            } else if (!lastWasSpace_) {
                text += ' ';
            }
            lastWasSpace_ = isSpace(*c);
        }
        if (text.empty()) return;
        if (!items.empty() && items.back().kind == HtmlItem::Kind::Text && items.back().style == style) {
            items.back().text += text;
            return;
        }
        HtmlItem& item = items.emplace_back();
        item.style = style;
        item.text = std::move(text);
    }

    // The next item of the flow; after it, a space starts a word (false) or is dropped (true).
    HtmlItem& Add(HtmlItem::Kind kind, const HtmlStyle& style, bool dropsSpace) {
        HtmlItem& item = items.emplace_back();
        item.kind = kind;
        item.style = style;
        lastWasSpace_ = dropsSpace;
        return item;
    }

    void Break(const HtmlStyle& style, bool hard) { Add(HtmlItem::Kind::Break, style, true).hard = hard; }

    void Image(const xmlNode* node, const HtmlStyle& style) {
        // Without a src the item is still added, with an empty source, and the device decides what
        // to make of it.
        HtmlItem& item = Add(HtmlItem::Kind::Image, style, false);
        attribute(node, "src", item.src);
        std::string fps;
        if (attribute(node, "fps", fps) && !number(fps, item.fps)) item.fps = -1;
    }

    void Rule(const xmlNode* node, const HtmlStyle& style) {
        HtmlItem& item = Add(HtmlItem::Kind::Rule, style, true);
        std::string value;
        if (attribute(node, "color", value)) ParseHtmlColor(value, item.ruleColor);
        if (attribute(node, "size", value)) size(value, 1, item.ruleHeight);
    }

    // Spaces collapse across element borders too ("a <b> b</b>" has one space).
    bool lastWasSpace_ = true;
};

}  // namespace

// Writes out only on success, which is how a bad colour leaves the inherited or default one in
// place.
bool ParseHtmlColor(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    const std::optional<Color> color = ParseHexColor(text);
    if (color) out = *color;
    return color.has_value();
}

std::vector<HtmlItem> ParseHtml(std::string_view html) {
    // The fragment goes inside a body of its own, so the parser adds no paragraph around it.
    const std::string page = "<html><body>" + std::string(html) + "</body></html>";
    const int options = HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_NOIMPLIED;
    Document doc(htmlReadMemory(page.data(), static_cast<int>(page.size()), nullptr, "UTF-8", options), &xmlFreeDoc);
    Walker walker;
    if (!doc) return {};
    // One walker goes over every top-level element and each body in it, so the items and the
    // whitespace flag carry on from one to the next. The items hold copies of their strings and
    // outlive the document.
    for (const xmlNode* html = xmlDocGetRootElement(doc.get()); html != nullptr; html = html->next) {
        if (html->type != XML_ELEMENT_NODE) continue;
        for (const xmlNode* body = html->children; body != nullptr; body = body->next) {
            if (body->type == XML_ELEMENT_NODE && nameOf(body) == "body") walker.Children(body, HtmlStyle{});
        }
    }
    return std::move(walker.items);
}

}  // namespace engine
