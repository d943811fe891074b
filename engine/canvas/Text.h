#pragma once
#include <memory>
#include <string>

#include "engine/canvas/Graphic.h"

namespace engine {

// The canvas kit's text element; the stand-in keeps the text it would draw and its font.
class Text : public Graphic {
    ENGINE_COMPONENT_TYPE(Text)
public:
    std::string text;
    std::shared_ptr<Font> font;

    std::shared_ptr<Material> defaultMaterial() const override { return DefaultTextMaterial(); }
    // Process-wide, on the "UI/Default" shader, made on first use; shared like the graphic's.
    static const std::shared_ptr<Material>& DefaultTextMaterial();

    Component* CloneOnto(GameObject& target) const override;
};

}  // namespace engine
