#pragma once
#include <vector>

#include "engine/canvas/BaseMeshEffect.h"
#include "engine/canvas/TextGenerator.h"

// Letter spacing for a canvas text: every glyph of a line moves right by the spacing times the
// number of glyphs before it on that line; centred and right-aligned lines then move back so
// they stay centred or right-aligned. Lines are the text's laid-out lines, counted in the glyphs
// the generator drew, so the spacing lands on what the reader sees.
class TextSpacing : public engine::BaseMeshEffect {
    ENGINE_COMPONENT_TYPE(TextSpacing)
public:
    // One laid-out line as a range of the triangle stream (six vertices per glyph).
    class Line {
    public:
        Line(int startVertexIndex, int length)
            : _startVertexIndex(startVertexIndex), _endVertexIndex(startVertexIndex + length * 6 - 1) {}
        int StartVertexIndex() const { return _startVertexIndex; }
        int EndVertexIndex() const { return _endVertexIndex; }

    private:
        int _startVertexIndex;
        int _endVertexIndex;
    };

    float _textSpacing = 1;

    void ModifyMesh(engine::VertexHelper& mesh) override;
    Component* CloneOnto(engine::GameObject& target) const override;

private:
    void SpaceLine(const Line& line, engine::TextAnchor alignment, std::vector<engine::UIVertex>& stream,
                   engine::VertexHelper& mesh) const;
};
