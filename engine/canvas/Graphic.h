#pragma once
#include <memory>

#include "engine/bundle/RenderAssets.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A drawable element of the canvas kit. Without a material of its own it draws with the kit's
// default material, which the shader cache may later point at a shader from the bundles.
class Graphic : public Behaviour {
    ENGINE_COMPONENT_TYPE(Graphic)
public:
    // The material set on this graphic, or the default one when none is set or it was unloaded.
    std::shared_ptr<Material> material() const;
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    virtual std::shared_ptr<Material> defaultMaterial() const { return DefaultGraphicMaterial(); }

    // Process-wide materials on the "UI/Default" shader, made on first use. They are shared
    // objects: setting their shader changes what every graphic without a material draws with.
    static const std::shared_ptr<Material>& DefaultGraphicMaterial();
    static const std::shared_ptr<Material>& DefaultGrayMaterial();

protected:
    void CopyGraphicTo(Graphic& copy) const;

private:
    std::shared_ptr<Material> material_;
};

}  // namespace engine
