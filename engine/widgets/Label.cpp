/*
 * Turns a string into letter quads. setText keeps a UTF-16 copy, and OnFill wraps it into
 * processed_, measures it, adjusts the label's size in the resizing modes and prints it, with any
 * effect copies beneath. processed_ and printedSize_ therefore describe the last fill, not
 * necessarily the current text. The grey and dark filters replace the colours and keep the
 * originals for ApplyOrigin.
 */
#include "engine/widgets/Label.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/text/Utf16.h"

namespace engine {
namespace {

Color grey(const Color& c, float) {
    // The weights add up to 1, so white stays white and pure red becomes 0.299 in each channel.
    // Alpha is forced to 1; the unused float keeps the signature ApplyFilter expects.
    const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {y, y, y, 1};
}

Color dark(const Color& c, float scale) { return {c.r * scale, c.g * scale, c.b * scale, 1}; }

}  // namespace

void Label::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    // Wrap reads text16_ alone, so both copies must change together.
    Utf8ToUtf16(text_, text16_);
    MarkAsChanged();
}

std::string Label::processedText() const { return Utf16ToUtf8(processed_); }

WidgetText::Settings Label::settings() const {
    WidgetText::Settings s;
    s.font = font.get();
    s.fontSize = static_cast<float>(fontSize);
    s.spacingX = static_cast<float>(spacingX);
    s.spacingY = static_cast<float>(spacingY);
    s.encoding = supportEncoding;
    // An automatic alignment follows the pivot's column.
    const int column = static_cast<int>(pivot) % 3;
    // Pivot 5 gives column 2 and so Right; an explicit alignment is used as it is.
    s.alignment = alignment != Alignment::Automatic ? alignment : column == 0 ? Alignment::Left : column == 1 ? Alignment::Center : Alignment::Right;
    s.color = color;
    return s;
}

void Label::Wrap(const WidgetText::Settings& s, float wrapWidth, int lines, std::u16string& out) {
    const bool rightToLeft = AutoFixArabic && direction.baseLevel && direction.display && rightToLeftLanguage &&
                             rightToLeftLanguage();
    if (!rightToLeft) {
        WidgetText::WrapText(text16_, s, wrapWidth, lines, out);
        return;
    }
    mBaseLevel = direction.baseLevel(text16_, supportEncoding);
    if (mBaseLevel == 0) {
        // At base level 0 the steps run the other way round from those below: the display form is
        // built first, then wrapped.
        WidgetText::WrapText(direction.display(text16_, 0, supportEncoding), s, wrapWidth, lines, out);
        return;
    }
    // The logical text is wrapped, so a paragraph's lines read top to bottom in reading order;
    // the display then turns each line around on its own.
    std::u16string logical;
    WidgetText::WrapText(text16_, s, wrapWidth, lines, logical);
    out = direction.display(logical, mBaseLevel, supportEncoding);
}

void Label::StartArabicInit() {
    Widget::StartArabicInit();
    if (!isArabicInitDone || !isflipVert || isFlipVertDone) return;
    isFlipVertDone = true;
    const int column = static_cast<int>(pivot) % 3;
    // Automatic becomes the opposite of the side its pivot column gives, so column 0 turns into
    // Right; centred text stays centred. isFlipVertDone keeps a second call from turning it back.
    if (alignment == Alignment::Left) {
        alignment = Alignment::Right;
    } else if (alignment == Alignment::Right) {
        alignment = Alignment::Left;
    } else if (alignment == Alignment::Automatic && column != 1) {
        alignment = column == 0 ? Alignment::Right : Alignment::Left;
    }
    MarkAsChanged();
}

void Label::OnFill(WidgetGeometry& g) {
    if (!font) return;
    const WidgetText::Settings s = settings();
    const bool freeWidth = overflowMethod == Overflow::ResizeFreely;
    // A freely resizing label passes 0, not its current width, because width is a result here, set
    // below from the printed size.
    Wrap(s, freeWidth ? 0 : static_cast<float>(width), maxLineCount, processed_);
    if (overflowMethod == Overflow::ClampContent || overflowMethod == Overflow::ShrinkContent) {
        // Lines that do not fit the height are dropped.
        const int fit = static_cast<int>(std::floor((static_cast<float>(height) + s.spacingY) / WidgetText::LineHeight(s)));
        // Height 50, spacingY 2 and a line height of 26 give a fit of 52 / 26 = 2. The source text
        // is wrapped again with the smaller limit; a maxLineCount of 0 leaves fit as the limit.
        std::u16string kept;
        Wrap(s, static_cast<float>(width), maxLineCount > 0 ? std::min(maxLineCount, fit) : fit, kept);
        processed_ = kept;
    }
    printedSize_ = WidgetText::CalculatePrintedSize(processed_, s);
    // Sizes round up, 40.2 to 41, and are set before drawingDimensions is read, so the letters are
    // placed by the new size.
    if (freeWidth) width = static_cast<int>(std::ceil(printedSize_.x));
    if (freeWidth || overflowMethod == Overflow::ResizeHeight) height = static_cast<int>(std::ceil(printedSize_.y));
    const Vector4 d = drawingDimensions();
    const size_t start = g.verts.size();
    const int quads = WidgetText::Print(processed_, s, d.x, d.w, d.z - d.x, g);
    if (effectStyle == Effect::None || quads == 0) return;
    // The effect copies go first, so the letters draw over them.
    static constexpr float kOffsets[8][2] = {{1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    // A shadow uses the first offset alone, an outline the four diagonals, any other style all
    // eight.
    const int copies = effectStyle == Effect::Shadow ? 1 : effectStyle == Effect::Outline ? 4 : 8;
    WidgetGeometry& letters = effectScratch_;
    letters.Clear();
    letters.verts.assign(g.verts.begin() + static_cast<long>(start), g.verts.end());
    letters.uvs.assign(g.uvs.begin() + static_cast<long>(start), g.uvs.end());
    letters.cols.assign(g.cols.begin() + static_cast<long>(start), g.cols.end());
    // The saved letters are cut from g and appended again last: 40 letter vertices with an outline
    // end as 160 copies, then the 40.
    g.verts.resize(start);
    g.uvs.resize(start);
    g.cols.resize(start);
    for (int c = 0; c < copies; ++c) {
        const float dx = kOffsets[c][0] * effectDistance.x, dy = kOffsets[c][1] * effectDistance.y;
        for (size_t i = 0; i < letters.verts.size(); ++i) {
            g.verts.push_back({letters.verts[i].x + dx, letters.verts[i].y + dy, letters.verts[i].z});
            g.uvs.push_back(letters.uvs[i]);
            // Alpha is multiplied so the effect fades with its letter: 0.5 and 0.8 give 0.4.
            g.cols.push_back({effectColor.r, effectColor.g, effectColor.b, effectColor.a * letters.cols[i].a});
        }
    }
    g.verts.insert(g.verts.end(), letters.verts.begin(), letters.verts.end());
    g.uvs.insert(g.uvs.end(), letters.uvs.begin(), letters.uvs.end());
    g.cols.insert(g.cols.end(), letters.cols.begin(), letters.cols.end());
}

void Label::ApplyFilter(Color (*change)(const Color&, float), float scale) {
    // A second filter is ignored until ApplyOrigin; otherwise lastColor would be overwritten with
    // an already filtered colour.
    if (isCovered) return;
    isCovered = true;
    lastColor = color;
    color = change(color, scale);
    if (effectStyle != Effect::None) {
        lastEffectColor = effectColor;
        effectColor = change(effectColor, scale);
    }
    MarkAsChanged();
}

void Label::ApplyGrey() { ApplyFilter(&grey, 1); }

void Label::ApplyDark(float scale) { ApplyFilter(&dark, scale); }

void Label::ApplyOrigin() {
    if (!isCovered) return;
    isCovered = false;
    color = lastColor;
    if (effectStyle != Effect::None) effectColor = lastEffectColor;
    MarkAsChanged();
}

Component* Label::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<Label>();
    CopyWidgetTo(*copy);
    // Goes through setText so the copy's text16_ is filled too; its wrapped text and printed size
    // come from its own OnFill.
    copy->setText(text_);
    copy->font = font;
    copy->fontSize = fontSize;
    copy->fontStyle = fontStyle;
    copy->alignment = alignment;
    copy->overflowMethod = overflowMethod;
    copy->effectStyle = effectStyle;
    copy->effectColor = effectColor;
    copy->effectDistance = effectDistance;
    copy->supportEncoding = supportEncoding;
    copy->AutoFixArabic = AutoFixArabic;
    copy->considerEast = considerEast;
    copy->maxLineCount = maxLineCount;
    copy->spacingX = spacingX;
    copy->spacingY = spacingY;
    return copy;
}

}  // namespace engine
