/*
 * Finds the quad tags of a laid-out text in its mesh, blanks their placeholder glyphs and keeps a
 * QuadNode for each, for pictures and for pointer hits. ModifyMesh has FindQuads count glyphs to
 * locate a tag's vertices, optionally lowers lines with tall quads in FixLines, and then invokes
 * meshModified and OnModifyMesh so that listeners read finished nodes. Nodes are reused from build
 * to build, with nodeCount_ marking the current ones. The pointer handlers test left-button events
 * against the same nodes.
 */
#include "ui/text/TextQuad.h"

#include <cmath>

#include <unicode/utf16.h>

#include "engine/canvas/ListPool.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/TextGenerator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/Utf16.h"
#include "ui/text/TextPattern.h"

namespace {

TextPattern& richPattern() {
    static TextPattern pattern(TextQuad::RICH_PATTERN);
    return pattern;
}

// The glyphs the generator draws for plain text: blanks and line breaks make none, a surrogate
// pair makes one.
int glyphsIn(std::u16string_view text) {
    int glyphs = 0;
    for (char16_t c : text) {
        const bool none = engine::TextGenerator::IsBlank(c) || c == u'\n' || c == u'\r' || U16_IS_TRAIL(c);
        glyphs += none ? 0 : 1;
    }
    return glyphs;
}

bool leftButton(const engine::PointerEventData& data) { return data.button == engine::InputButton::Left; }

}  // namespace

engine::Text* TextQuad::text() {
    if (!m_Text) m_Text = gameObject()->GetComponent<engine::Text>();
    return m_Text.get();
}

QuadNode& TextQuad::NextNode() {
    // The returned reference lasts only until the next call, which may grow the vector.
    if (nodeCount_ == nodes_.size()) nodes_.emplace_back();
    return nodes_[nodeCount_++];
}

void TextQuad::MoveY(std::vector<engine::UIVertex>& stream, float dy, int index) {
    if (index < 0 || static_cast<size_t>(index) >= stream.size()) return;
    stream[static_cast<size_t>(index)].position.y -= dy;
}

bool TextQuad::IsSameLine(const QuadNode& a, const QuadNode& b, int fontSize) {
    // Compares bottom edges: tops at 10 and -6 with sizes 40 and 24 both end at -30 and share a
    // line.
    return std::fabs((a.y - static_cast<float>(a.size)) - (b.y - static_cast<float>(b.size))) <
           static_cast<float>(fontSize);
}

void TextQuad::FixedLine(std::span<QuadNode> run, int maxSize, std::vector<engine::UIVertex>& stream) {
    if (run.empty()) return;
    const float dy = static_cast<float>(maxSize) * 0.1f;
    const QuadNode& q = run.front();
    const int count = static_cast<int>(stream.size());
    const auto at = [&stream](int i) -> const engine::Vector3& { return stream[static_cast<size_t>(i)].position; };
    // Walks back from the quad over vertices left of it and not above its top; the first that
    // fails is taken as the end of the line. The min keeps the start inside the stream.
    for (int i = std::min(q.vertexIndex - 1, count - 1); i >= 0 && at(i).x <= q.x && at(i).y <= q.y; --i)
        MoveY(stream, dy, i);
    for (int i = q.vertexIndex; i < q.vertexIndex + 6; ++i) MoveY(stream, dy, i);
    const float right = q.x + static_cast<float>(q.pixel_width);
    for (int i = q.vertexIndex + 6; i < count && at(i).x >= right && at(i).y <= q.y; ++i) MoveY(stream, dy, i);
    // Moved last, because q is the first of these nodes and both walks compare against its y.
    for (QuadNode& node : run) node.y -= dy;
}

void TextQuad::FindQuads(std::u16string_view laidOut, std::vector<engine::UIVertex>& stream) {
    TextPattern& tags = richPattern();
    tags.Reset(laidOut);
    int glyph = 0;
    size_t done = 0;
    while (tags.FindNext()) {
        const auto at = static_cast<size_t>(tags.start());
        // Only the text between tags makes glyphs: after "ab " a quad tag is glyph 2 and its
        // vertices start at 12.
        glyph += glyphsIn(laidOut.substr(done, at - done));
        done = static_cast<size_t>(tags.end());
        const std::u16string_view tag = laidOut.substr(at, done - at);
        if (!tag.starts_with(QUAD_PATTERN)) continue;
        const size_t first = static_cast<size_t>(glyph) * 6;
        // Counted before the check below, so a skipped quad still keeps later tags in step.
        ++glyph;
        // A quad cut off by the rectangle has no placeholder to blank or show.
        if (first + 6 > stream.size()) continue;
        engine::Utf16ToUtf8(tag, tag_);
        const engine::Vector3 corner = stream[first].position;
        NextNode().Init(tag_, static_cast<int>(first), {corner.x, corner.y});
        // One point for all six texture coordinates leaves nothing of the placeholder's shape to
        // draw.
        for (size_t i = first; i < first + 6; ++i) stream[i].uv0 = {};
    }
}

void TextQuad::FixLines(std::vector<engine::UIVertex>& stream, int fontSize) {
    std::span<QuadNode> nodes(nodes_.data(), nodeCount_);
    for (size_t begin = 0; begin < nodes.size();) {
        size_t end = begin + 1;
        int maxSize = nodes[begin].size;
        // Each node is compared with the first of its run, not with its neighbour.
        while (end < nodes.size() && IsSameLine(nodes[begin], nodes[end], fontSize))
            maxSize = std::max(maxSize, nodes[end++].size);
        if (maxSize > fontSize) FixedLine(nodes.subspan(begin, end - begin), maxSize, stream);
        begin = end;
    }
}

void TextQuad::ModifyMesh(engine::VertexHelper& mesh) {
    // Reset even when the component is disabled, so nodes of an earlier build do not stay current.
    nodeCount_ = 0;
    engine::Text* target = isActiveAndEnabled() ? text() : nullptr;
    if (target != nullptr) {
        engine::PooledList<engine::UIVertex> stream;
        mesh.GetUIVertexStream(*stream);
        FindQuads(target->layoutText(), *stream);
        if (nodeCount_ > 0) {
            if (FixedLineSpacing) FixLines(*stream, target->fontSize);
            mesh.AddUIVertexTriangleStream(*stream);
        }
    }
    meshModified.Invoke();
    if (OnModifyMesh) OnModifyMesh();
}

const QuadNode* TextQuad::GetClickNode(const engine::PointerEventData& eventData) const {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(transform());
    engine::Vector2 p;
    if (rect == nullptr || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                               *rect, eventData.position, eventData.pressEventCamera(), p))
        return nullptr;
    for (const QuadNode& q : QuadNodes()) {
        const bool inX = q.x <= p.x && p.x <= q.x + static_cast<float>(q.pixel_width);
        // y is the top edge and the quad extends downwards: a y of 0 with a height of 40 covers
        // -40 to 0, edges included.
        const bool inY = q.y - static_cast<float>(q.pixel_height) <= p.y && p.y <= q.y;
        if (inX && inY) return &q;
    }
    return nullptr;
}

void TextQuad::OnPointerClick(engine::PointerEventData& data) {
    if (!leftButton(data)) return;
    const QuadNode* node = GetClickNode(data);
    if (node == nullptr || !OnClick) return;
    const std::string name = node->name;  // the callback may rebuild the text
    OnClick(name);
}

void TextQuad::OnPointerDown(engine::PointerEventData& data) {
    if (!leftButton(data)) return;
    const QuadNode* node = GetClickNode(data);
    if (node == nullptr) return;
    // Kept so the release reports the same name, even if the pointer has moved off or the text was
    // rebuilt.
    pointDownName = node->name;
    if (OnPress) OnPress(true, pointDownName);
    isPointDwon = true;
}

void TextQuad::OnPointerUp(engine::PointerEventData& data) {
    if (!leftButton(data) || !isPointDwon) return;
    if (OnPress) OnPress(false, pointDownName);
    isPointDwon = false;
}

void TextQuad::OnDestroy() {
    OnPress = nullptr;
    OnClick = nullptr;
    OnModifyMesh = nullptr;
    meshModified.RemoveAllListeners();
    BaseMeshEffect::OnDestroy();
}

engine::Component* TextQuad::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<TextQuad>();
    copy->setEnabled(enabled());
    // Callbacks, listeners and nodes are not copied; a mesh build of the copy makes its own nodes.
    copy->FixedLineSpacing = FixedLineSpacing;
    return copy;
}
