#pragma once
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"
#include "ui/text/QuadNode.h"

class TextQuad;

// One picture laid over a quad of the text.
struct TextImageNode {
    engine::Ref<engine::Image> image;
    QuadNode quadNode;
};

// Lays an atlas sprite over every quad of the text beside it that names one ("atlas" and
// "sprite"), after the text's mesh changed. Images are kept and reused; those without a quad to
// show are switched off.
class TextImage : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(TextImage)
public:
    std::vector<TextImageNode> m_TextImageNodes;
    engine::Ref<TextQuad> m_TextQuad;
    bool IsDirty = false;

    void Awake() override;
    void Update() override;
    Component* CloneOnto(engine::GameObject& target) const override;

private:
    void UpdateImages();
    TextImageNode& NodeAt(size_t index);
    void Show(TextImageNode& node, const QuadNode& quad);
};
