#pragma once
#include <vector>

#include "engine/canvas/BaseMeshEffect.h"
#include "engine/math/Color.h"

// A colour gradient over each glyph, or over the whole text, from `topColor` to `bottomColor`.
class GradientText : public engine::BaseMeshEffect {
    ENGINE_COMPONENT_TYPE(GradientText)
public:
    enum class Whole { Every = 0, Whole = 1 };
    enum class GradientType {
        TopToDown = 0,
        DownToTop = 1,
        LeftToRight = 2,
        RightToLeft = 3,
        LeftSlope = 4,
        RightSlope = 5
    };

    engine::Color topColor = engine::Color::white();
    engine::Color bottomColor = engine::Color::black();
    Whole m_Whole = Whole::Every;
    GradientType m_GradientType = GradientType::TopToDown;
    // Stream vertices per gradient group in Every mode: six are one glyph.
    int m_Everyword = 6;

    void ModifyMesh(engine::VertexHelper& mesh) override;
    Component* CloneOnto(engine::GameObject& target) const override;

private:
    struct Bounds {
        float minX, maxX, minY, maxY;
    };
    void Colour(std::vector<engine::UIVertex>& stream, size_t from, size_t to, const Bounds& bounds) const;
    // Where a position lies between the gradient's start (0) and end (1); 0 across no extent.
    float Fraction(const engine::Vector3& p, const Bounds& bounds) const;
};
