/*
 * Recolours a text mesh between two colours according to each vertex's place inside a bounding
 * box. ModifyMesh gathers the box, per group of vertices or for the whole stream, and Colour then
 * uses Fraction to blend each vertex. Colouring has to wait until a box is complete, since the
 * fraction depends on its final extent.
 */
#include "ui/text/GradientText.h"

#include <algorithm>

#include "engine/canvas/ListPool.h"
#include "engine/scene/GameObject.h"

namespace {

float over(float part, float whole) { return whole != 0 ? part / whole : 0; }

}  // namespace

float GradientText::Fraction(const engine::Vector3& p, const Bounds& b) const {
    const float w = b.maxX - b.minX, h = b.maxY - b.minY;
    switch (m_GradientType) {
        case GradientType::TopToDown:
            // With y from 0 to 10, a vertex at 7.5 gives 2.5 / 10 = 0.25, a quarter of the way to
            // bottomColor.
            return over(b.maxY - p.y, h);
        case GradientType::DownToTop:
            return over(p.y - b.minY, h);
        case GradientType::LeftToRight:
            return over(p.x - b.minX, w);
        case GradientType::RightToLeft:
            return over(b.maxX - p.x, w);
        case GradientType::LeftSlope:
            // Distances from the top and left edges are added: in a box 10 wide and 20 high, the
            // top right corner gives (0 + 10) / 30, about 0.33.
            return over((b.maxY - p.y) + (p.x - b.minX), w + h);
        case GradientType::RightSlope:
            return over((b.maxY - p.y) + (b.maxX - p.x), w + h);
    }
    return 0;
}

void GradientText::Colour(std::vector<engine::UIVertex>& stream, size_t from, size_t to, const Bounds& bounds) const {
    const engine::Color32 top = topColor, bottom = bottomColor;
    for (size_t i = from; i < to; ++i) {
        // The vertex's former colour, alpha included, is replaced rather than multiplied.
        stream[i].color = engine::Color32::LerpUnclamped(top, bottom, Fraction(stream[i].position, bounds));
    }
}

void GradientText::ModifyMesh(engine::VertexHelper& mesh) {
    if (!isActiveAndEnabled() || mesh.currentVertCount() == 0) return;
    engine::PooledList<engine::UIVertex> list;
    std::vector<engine::UIVertex>& stream = *list;
    mesh.GetUIVertexStream(stream);
    if (stream.empty()) return;
    const auto start = [&stream](size_t i) {
        const engine::Vector3 p = stream[i].position;
        return Bounds{p.x, p.x, p.y, p.y};
    };
    Bounds bounds = start(0);
    size_t groupStart = 0;
    const bool every = m_Whole == Whole::Every;
    for (size_t i = 0; i < stream.size(); ++i) {
        const engine::Vector3 p = stream[i].position;
        bounds = {std::min(bounds.minX, p.x), std::max(bounds.maxX, p.x), std::min(bounds.minY, p.y),
                  std::max(bounds.maxY, p.y)};
        // With m_Everyword 6, groups end at indices 5 and 11. Vertices after the last full group
        // keep their colours, and a value of zero or less colours nothing in this mode.
        const bool groupEnds = every && m_Everyword > 0 && (i + 1) % static_cast<size_t>(m_Everyword) == 0;
        if (!groupEnds) continue;
        Colour(stream, groupStart, i + 1, bounds);
        groupStart = i + 1;
        // The box restarts from the next group's first vertex, or it would still span the previous
        // glyphs; the check avoids reading past the end.
        if (groupStart < stream.size()) bounds = start(groupStart);
    }
    if (!every) Colour(stream, 0, stream.size(), bounds);
    mesh.AddUIVertexTriangleStream(stream);
}

engine::Component* GradientText::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<GradientText>();
    copy->setEnabled(enabled());
    copy->topColor = topColor;
    copy->bottomColor = bottomColor;
    copy->m_Whole = m_Whole;
    copy->m_GradientType = m_GradientType;
    copy->m_Everyword = m_Everyword;
    return copy;
}
