/*
 * Lays out text in canvas pixels and emits the quads in local units. setText keeps a UTF-16 copy
 * for the generator, GetGenerationSettings gathers the style, and OnPopulateMesh and the preferred
 * sizes divide results by the pixel scale. The colour filters share one saved colour, so at most
 * one filter is in force at a time.
 */
#include "engine/canvas/Text.h"

#include "engine/canvas/Canvas.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/Utf16.h"

namespace engine {
namespace {
Color grey(const Color& c) {
    const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {y, y, y, 1};
}
}  // namespace

void Text::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    // Converted once per change, so mesh builds and layout queries reuse the result.
    Utf8ToUtf16(text_, text16_);
    SetVerticesDirty();
}

void Text::setFont(std::shared_ptr<Font> font) {
    // Null is accepted; OnPopulateMesh then adds nothing.
    font_ = std::move(font);
    SetAllDirty();
}

std::shared_ptr<Material> Text::defaultMaterial() const {
    return isUseGrayMat() ? DefaultGrayMaterial() : DefaultTextMaterial();
}

const std::shared_ptr<Material>& Text::DefaultTextMaterial() {
    static const auto material = std::make_shared<Material>("Default Text Material", Shader::Find("UI/Default"));
    return material;
}

float Text::pixelsPerUnit() const {
    const Canvas* c = canvas();
    // Falls back to 1 without a canvas or with a scale that is not positive, because callers
    // divide by the result.
    return c && c->scaleFactor > 0 ? c->scaleFactor : 1;
}

// `extents` are in canvas pixels, so callers multiply local sizes by pixelsPerUnit first.
TextGenerationSettings Text::GetGenerationSettings(const Vector2& extents) const {
    TextGenerationSettings s;
    s.font = font_;
    s.color = color();
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    s.richText = supportRichText;
    s.scaleFactor = pixelsPerUnit();
    s.fontStyle = fontStyle;
    s.textAnchor = alignment;
    s.alignByGeometry = alignByGeometry;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.generationExtents = extents;
    const RectTransform* rect = rectTransform();
    s.pivot = rect ? rect->pivot() : Vector2{0.5f, 0.5f};
    return s;
}

std::u16string_view Text::layoutText() const { return text16_; }

float Text::preferredWidth() const {
    const float ppu = pixelsPerUnit();
    // Measured with the layout generator, which leaves the vertices of the last mesh build in
    // generator_ untouched. At a scale of 2, a measured 60 pixels is reported as 30 units.
    return layoutGenerator_.GetPreferredWidth(layoutText(), GetGenerationSettings({0, 0})) / ppu;
}

float Text::preferredHeight() const {
    const float ppu = pixelsPerUnit();
    const Rect r = GetPixelAdjustedRect();
    // The width limits wrapping: a rectangle 100 units wide at scale 2 is laid out in 200 pixels.
    return layoutGenerator_.GetPreferredHeight(layoutText(), GetGenerationSettings({r.width * ppu, 0})) / ppu;
}

void Text::OnPopulateMesh(VertexHelper& mesh) {
    if (!font_) return;
    const float ppu = pixelsPerUnit();
    const Rect r = GetPixelAdjustedRect();
    generator_.Populate(layoutText(), GetGenerationSettings({r.width * ppu, r.height * ppu}));
    const float unit = 1 / ppu;
    const auto& verts = generator_.verts();
    // Four vertices make a quad; the bound skips an incomplete group at the end and is written as
    // an addition because size() - 3 would wrap on an empty list.
    for (size_t i = 0; i + 3 < verts.size(); i += 4) {
        UIVertex quad[4];
        for (size_t k = 0; k < 4; ++k) {
            quad[k] = verts[i + k];
            quad[k].position = quad[k].position * unit;
        }
        mesh.AddUIVertexQuad(quad);
    }
}

void Text::ApplyGrey() {
    if (isCoveredGrey) return;
    isCoveredGrey = true;
    if (isCoveredDary) {
        isCoveredDary = false;
        // Undoes the dark filter before saving, so lastColor stays the unfiltered colour and
        // filters do not stack. Red darkened by 0.5 and then greyed gives 0.299 in each channel,
        // not half of that.
        setColor(lastColor);
    }
    lastColor = color();
    setColor(grey(lastColor));
}

void Text::ApplyDark(float scale) {
    // A second call is ignored even with another scale; to change the scale, call ApplyOrigin
    // first.
    if (isCoveredDary) return;
    isCoveredDary = true;
    if (isCoveredGrey) {
        isCoveredGrey = false;
        setColor(lastColor);
    }
    lastColor = color();
    setColor({lastColor.r * scale, lastColor.g * scale, lastColor.b * scale, 1});
}

void Text::ApplyOrigin() {
    // Without an active filter lastColor may be stale or still its default, so it must not be
    // applied.
    if (!isCoveredGrey && !isCoveredDary) return;
    isCoveredGrey = isCoveredDary = false;
    // Brings back the saved alpha too, and replaces any colour set while the filter was on.
    setColor(lastColor);
}

void Text::CopyTextTo(Text& copy) const {
    CopyMaskableTo(copy);
    copy.text_ = text_;
    // Copied together with text_, since layout reads only the UTF-16 form and the copy does not
    // pass through setText.
    copy.text16_ = text16_;
    copy.font_ = font_;
    copy.fontSize = fontSize;
    copy.fontStyle = fontStyle;
    copy.lineSpacing = lineSpacing;
    copy.supportRichText = supportRichText;
    copy.alignment = alignment;
    copy.alignByGeometry = alignByGeometry;
    copy.horizontalOverflow = horizontalOverflow;
    copy.verticalOverflow = verticalOverflow;
}

Component* Text::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<Text>();
    CopyTextTo(*copy);
    return copy;
}

}  // namespace engine
