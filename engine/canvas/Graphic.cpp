#include "engine/canvas/Graphic.h"

namespace engine {

std::shared_ptr<Material> Graphic::material() const {
    if (IsAlive(material_.get())) return material_;
    return defaultMaterial();
}

const std::shared_ptr<Material>& Graphic::DefaultGraphicMaterial() {
    static const auto material = std::make_shared<Material>("Default UI Material", Shader::Find("UI/Default"));
    return material;
}

const std::shared_ptr<Material>& Graphic::DefaultGrayMaterial() {
    static const auto material = std::make_shared<Material>("Default Gray UI", Shader::Find("UI/Default"));
    return material;
}

void Graphic::CopyGraphicTo(Graphic& copy) const {
    copy.setEnabled(enabled());
    copy.material_ = material_;
}

}  // namespace engine
