#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/BaseMeshEffect.h"
#include "engine/canvas/KitEvent.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/events/EventHandlers.h"
#include "engine/scene/Ref.h"
#include "ui/text/QuadNode.h"

// Inline pictures in a canvas text: after every mesh build it records where each quad tag's
// placeholder glyph sits, blanks those glyphs, optionally lowers lines that hold a quad larger
// than the font, and reports taps and presses on the quads by their names.
class TextQuad : public engine::BaseMeshEffect,
                 public engine::PointerClickHandler,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler {
    ENGINE_COMPONENT_TYPE(TextQuad)
public:
    static constexpr std::u16string_view RICH_PATTERN = u"<.*?>";
    static constexpr std::u16string_view QUAD_PATTERN = u"<quad";

    // The text; the one on the same object when not set.
    engine::Ref<engine::Text> m_Text;
    bool FixedLineSpacing = false;
    std::function<void(bool pressed, const std::string& name)> OnPress;
    std::function<void(const std::string& name)> OnClick;
    std::string pointDownName;
    bool isPointDwon = false;
    // Run after every mesh change, for the scripts.
    std::function<void()> OnModifyMesh;
    // Raised after every mesh change, for the components beside the text.
    engine::KitEvent<> meshModified;

    // The quads of the last mesh build, in text order.
    std::span<const QuadNode> QuadNodes() const { return {nodes_.data(), nodeCount_}; }

    void ModifyMesh(engine::VertexHelper& mesh) override;
    static bool IsSameLine(const QuadNode& a, const QuadNode& b, int fontSize);
    // Lowers the line of a run of quads by a tenth of its largest size: the glyphs before the
    // first quad on its line, the quad, and the glyphs after it.
    static void FixedLine(std::span<QuadNode> run, int maxSize, std::vector<engine::UIVertex>& stream);
    static void MoveY(std::vector<engine::UIVertex>& stream, float dy, int index);
    // The first quad under the pointer; null when none is.
    const QuadNode* GetClickNode(const engine::PointerEventData& eventData) const;

    void OnPointerClick(engine::PointerEventData& data) override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnDestroy() override;
    Component* CloneOnto(engine::GameObject& target) const override;

private:
    engine::Text* text();
    void FindQuads(std::u16string_view laidOut, std::vector<engine::UIVertex>& stream);
    void FixLines(std::vector<engine::UIVertex>& stream, int fontSize);
    QuadNode& NextNode();

    std::vector<QuadNode> nodes_;
    size_t nodeCount_ = 0;
    std::string tag_;
};
