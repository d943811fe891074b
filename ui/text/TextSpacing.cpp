/*
 * Copies the mesh into a triangle stream and walks it line by line with a running start index. A
 * line is first spread and then, unless left-aligned, shifted back. Both passes write through one
 * helper that updates the stream and the mesh together, so the second pass reads what the first
 * left. The mesh must still hold four vertices per glyph, in stream order, when this effect runs.
 */
#include "ui/text/TextSpacing.h"

#include "engine/canvas/ListPool.h"
#include "engine/canvas/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Debug.h"
#include "ui/text/HyperlinkText.h"

namespace {

enum class Column { Left, Centre, Right };

// Relies on the anchor values running left, centre, right within each row: 5 % 3 = 2 gives Right.
Column columnOf(engine::TextAnchor anchor) { return static_cast<Column>(static_cast<int>(anchor) % 3); }

// Stream vertex j as a vertex of the quad mesh: the first three of each six are quad vertices 0
// to 2, the fifth is vertex 3, the rest repeat them.
int quadVertexOf(int j) {
    // For j = 10, k is 4 and the result is 4 * 1 + 3 = 7; j = 9 and j = 11 give -1 and change the
    // stream only.
    const int k = j % 6;
    if (k < 3) return 4 * (j / 6) + k;
    return k == 4 ? 4 * (j / 6) + 3 : -1;
}

void write(const engine::UIVertex& vertex, int j, std::vector<engine::UIVertex>& stream, engine::VertexHelper& mesh) {
    stream[static_cast<size_t>(j)] = vertex;
    const int quad = quadVertexOf(j);
    if (quad >= 0 && quad < mesh.currentVertCount()) mesh.SetUIVertex(vertex, quad);
}

}  // namespace

void TextSpacing::SpaceLine(const Line& line, engine::TextAnchor alignment, std::vector<engine::UIVertex>& stream,
                            engine::VertexHelper& mesh) const {
    const int size = static_cast<int>(stream.size());
    const int first = line.StartVertexIndex();
    // A line that runs past the stream keeps the part that exists; an empty line ends one before
    // its start and returns below.
    const int last = std::min(line.EndVertexIndex(), size - 1);
    if (first < 0 || first > last) return;
    const engine::Vector3 before0 = stream[static_cast<size_t>(first)].position;
    const engine::Vector3 beforeN = stream[static_cast<size_t>(last)].position;
    for (int j = first; j <= last; ++j) {
        engine::UIVertex v = stream[static_cast<size_t>(j)];
        // Integer division gives the six vertices of a glyph the same step, so glyphs move without
        // being stretched.
        v.position.x += _textSpacing * static_cast<float>((j - first) / 6);
        write(v, j, stream, mesh);
    }
    const engine::Vector3 after0 = stream[static_cast<size_t>(first)].position;
    const engine::Vector3 afterN = stream[static_cast<size_t>(last)].position;
    engine::Vector3 move;
    // With spacing 2 and three glyphs the last one has moved by 4, so a centred line goes back by
    // 2 and a right-aligned one by 4.
    if (columnOf(alignment) == Column::Centre) move = (before0 + beforeN) * 0.5f - (after0 + afterN) * 0.5f;
    if (columnOf(alignment) == Column::Right) move = beforeN - afterN;
    if (columnOf(alignment) == Column::Left) return;
    for (int j = first; j <= last; ++j) {
        engine::UIVertex v = stream[static_cast<size_t>(j)];
        v.position = v.position + move;
        write(v, j, stream, mesh);
    }
}

void TextSpacing::ModifyMesh(engine::VertexHelper& mesh) {
    if (!isActiveAndEnabled() || mesh.currentVertCount() == 0) return;
    auto* text = gameObject()->GetComponent<engine::Text>();
    if (text == nullptr) {
        engine::Debug::LogError("Missing Text component");
        return;
    }
    engine::PooledList<engine::UIVertex> stream;
    mesh.GetUIVertexStream(*stream);
    const auto& lines = text->cachedTextGenerator().lines();
    const auto& characters = text->cachedTextGenerator().characters();
    const std::u16string_view laidOut = text->layoutText();
    int start = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        const int from = lines[l].startCharIdx;
        const int to = l + 1 < lines.size() ? lines[l + 1].startCharIdx : static_cast<int>(characters.size());
        const int glyphs = HyperlinkText::GetVisibleCount(characters, from, to - from, laidOut);
        const Line line(start, glyphs);
        SpaceLine(line, text->alignment, *stream, mesh);
        // A line with no visible glyphs leaves the start unchanged for the next line.
        start = line.EndVertexIndex() + 1;
    }
}

engine::Component* TextSpacing::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<TextSpacing>();
    copy->setEnabled(enabled());
    copy->_textSpacing = _textSpacing;
    return copy;
}
