/*
 * Measures text and draws it as label objects for one combination of face, size and style.
 * Measuring and drawing both ask the getter for the shared font each time, so the first use may
 * trigger its load. If the font is null, measuring falls back to estimates from the size, and the
 * label is still created.
 */
#include "ui/html/NGUIFont.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/text/Utf16.h"
#include "engine/widgets/Label.h"
#include "ui/html/NGUIDrawParts.h"

namespace {

constexpr int kDepth = 2;

engine::FontStyle styleOf(bool bold, bool italic) {
    // The combined style is tested first; after it, at most one of the two flags is set.
    if (bold && italic) return engine::FontStyle::BoldAndItalic;
    if (bold) return engine::FontStyle::Bold;
    return italic ? engine::FontStyle::Italic : engine::FontStyle::Normal;
}

engine::Label::Effect effectOf(engine::HtmlTextEffect::Kind kind) {
    switch (kind) {
        case engine::HtmlTextEffect::Kind::Shadow: return engine::Label::Effect::Shadow;
        case engine::HtmlTextEffect::Kind::Outline: return engine::Label::Effect::Outline;
        case engine::HtmlTextEffect::Kind::None: break;
    }
    return engine::Label::Effect::None;
}

}  // namespace

NGUIFont::NGUIFont(std::string face, int size, bool bold, bool italic, TrueFont trueFont)
    : face_(std::move(face)), size_(size), bold_(bold), italic_(italic), trueFont_(std::move(trueFont)) {}

int NGUIFont::Width(std::string_view utf8) {
    const auto font = trueFont_ ? trueFont_() : nullptr;
    float width = 0;
    int count = 0;
    // At least one byte is removed each round, so the loop ends even if the decoder reports a
    // length of zero.
    for (size_t length = 0; !utf8.empty(); utf8.remove_prefix(std::max<size_t>(length, 1)), ++count) {
        const char32_t c = engine::FirstCodePoint(utf8, &length);
        if (font) width += font->Advance(c, static_cast<float>(size_));
    }
    // Advances are summed as fractions and rounded up once: three of 7.4 make 22.2, so 23, not 3 *
    // 8 = 24. The estimate halves the size as an integer: four characters at size 15 give 4 * 7 =
    // 28.
    return font ? static_cast<int>(std::ceil(width)) : count * (size_ / 2);
}

int NGUIFont::LineHeight() {
    const auto font = trueFont_ ? trueFont_() : nullptr;
    return font ? static_cast<int>(std::ceil(font->LineHeight(static_cast<float>(size_)))) : size_;
}

void NGUIFont::Draw(const std::string& id, const std::string& text, const engine::HtmlRect& rect,
                    const engine::Color& color, const engine::HtmlTextEffect& effect, const std::string& linkText,
                    engine::Transform* root) {
    if (!NGUIDrawParts::HasRoot(root)) return;
    engine::GameObject* child = NGUIDrawParts::MakeChild(*root, id, "label", rect);
    auto* label = child->AddComponent<engine::Label>();
    // The chunk is plain text: brackets in it are not the kit's inline codes.
    label->supportEncoding = false;
    // Fetched again here rather than stored, so a font loaded after this object was made is still
    // picked up.
    label->font = trueFont_ ? trueFont_() : nullptr;
    label->fontSize = size_;
    label->fontStyle = styleOf(bold_, italic_);
    label->effectStyle = effectOf(effect.kind);
    label->effectColor = effect.color;
    label->effectDistance = {static_cast<float>(effect.amount), static_cast<float>(effect.amount)};
    label->overflowMethod = engine::Label::Overflow::ClampContent;
    NGUIDrawParts::Shape(*label, rect, color, kDepth);
    label->setText(text);
    // Comes after Shape, since the touch box copies the label's width and height.
    NGUIDrawParts::AttachLink(*child, *label, linkText, *root);
}
