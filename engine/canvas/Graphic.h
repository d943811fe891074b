#pragma once
#include <memory>
#include <string>

#include "engine/bundle/RenderAssets.h"
#include "engine/canvas/VertexHelper.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// A drawable element of the canvas kit. Its mesh is rebuilt when marked dirty: the graphic
// fills it, then the mesh effects on its object change it in component order. Without a
// material of its own it draws with the kit's default material (the grey one while
// `isUseGrayMat` is on), which the shader cache may later point at a shader from the bundles.
class Graphic : public Behaviour {
    ENGINE_COMPONENT_TYPE(Graphic)
public:
    // The keyword of the UI shader's grey variant.
    static constexpr const char* kGrayKeyword = "UI_GRAY";

    Graphic();
    ~Graphic() override;

    // The material set on this graphic, or the default one when none is set or it was unloaded.
    virtual std::shared_ptr<Material> material() const;
    void setMaterial(std::shared_ptr<Material> material);
    virtual std::shared_ptr<Material> defaultMaterial() const;
    bool isUseGrayMat() const { return useGrayMat_; }
    void setIsUseGrayMat(bool on);

    Color color() const { return color_; }
    void setColor(const Color& color);
    bool raycastTarget = true;

    // Process-wide materials on the "UI/Default" shader, made on first use. They are shared
    // objects: setting their shader changes what every graphic without a material draws with.
    static const std::shared_ptr<Material>& DefaultGraphicMaterial();
    // A hidden copy of the default material with the grey keyword on, named "Default Gray UI".
    static const std::shared_ptr<Material>& DefaultGrayMaterial();

    RectTransform* rectTransform() const;
    // The nearest enabled canvas on this object or above; null outside any canvas.
    Canvas* canvas() const;
    Rect GetPixelAdjustedRect() const;

    void SetVerticesDirty();
    void SetMaterialDirty() { ++materialVersion_; }
    void SetAllDirty() {
        SetVerticesDirty();
        SetMaterialDirty();
    }
    bool verticesDirty() const { return verticesDirty_; }
    int materialVersion() const { return materialVersion_; }

    // Refills the mesh now when it is dirty.
    void Rebuild();
    // The mesh as last built.
    const VertexHelper& mesh() const { return mesh_; }
    int rebuildCount() const { return rebuildCount_; }

    // Hit test for the raycaster: the point inside the rectangle and no filter on this object or
    // above vetoing it (groups that block no raycasts, masks the point is outside of, ...).
    virtual bool Raycast(const Vector2& screenPoint, Camera* eventCamera) const;

protected:
    virtual void OnPopulateMesh(VertexHelper& mesh);
    void CopyGraphicTo(Graphic& copy) const;
    void HandleEnabledChanged(bool enabledNow) override;
    void HandleActiveChanged(bool active) override;

private:
    std::shared_ptr<Material> material_;
    Color color_{1, 1, 1, 1};
    bool useGrayMat_ = false;
    bool verticesDirty_ = true;
    int materialVersion_ = 0;
    int rebuildCount_ = 0;
    VertexHelper mesh_;
};

}  // namespace engine
