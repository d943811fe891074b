#include "engine/canvas/Text.h"

#include "engine/scene/GameObject.h"

namespace engine {

const std::shared_ptr<Material>& Text::DefaultTextMaterial() {
    static const auto material = std::make_shared<Material>("Default Text Material", Shader::Find("UI/Default"));
    return material;
}

Component* Text::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<Text>();
    CopyGraphicTo(*copy);
    copy->text = text;
    copy->font = font;
    return copy;
}

}  // namespace engine
