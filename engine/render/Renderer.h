#pragma once
#include <memory>
#include <vector>

#include "engine/bundle/RenderAssets.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };
enum class LightProbeUsage { Off = 0, BlendProbes = 1 };
enum class ReflectionProbeUsage { Off = 0, BlendProbes = 1 };

// What a scene renderer draws with: the material it shares with others, and optionally a
// material of its own that takes precedence.
class Renderer : public Component {
    ENGINE_COMPONENT_TYPE(Renderer)
public:
    Renderer();
    ~Renderer() override;

    std::shared_ptr<Material> sharedMaterial;
    // One material per sub-mesh; the first is sharedMaterial.
    std::vector<std::shared_ptr<Material>> sharedMaterials() const;
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Rendering layers a draw may filter on, apart from the object's layer.
    unsigned renderingLayerMask = 1;

    // The baked lightmap slot it samples (-1: none) and where its part of that lightmap lies.
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};

    // Every renderer that exists, in creation order; the pipeline culls from it.
    static const std::vector<Renderer*>& all();

    // The renderer's own material when one is set, else the shared one.
    const std::shared_ptr<Material>& material() const { return material_ ? material_ : sharedMaterial; }
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    // The renderer's own material, copied from the shared one the first time it is asked for;
    // null when the renderer has no material at all.
    Material* ownMaterial();

    // The renderer's own instance of every slot (slot 0 the material above), each copied from
    // its shared material the first time the list is asked for.
    std::vector<std::shared_ptr<Material>> materials();
    void setMaterials(std::vector<std::shared_ptr<Material>> list);

    // Per-object values drawn over the material's: read into the caller's block, changed there
    // and written back.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
    const MaterialPropertyBlock& propertyBlock() const { return propertyBlock_; }
    bool HasPropertyBlock() const { return !propertyBlock_.isEmpty(); }

    bool receiveShadows = true;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes;
    ReflectionProbeUsage reflectionProbeUsage = ReflectionProbeUsage::BlendProbes;

    // A disabled renderer draws nothing.
    bool enabled = true;
    // Draw order among renderers of one queue: higher draws later, on top.
    int sortingOrder = 0;
    // Whether a camera sees the renderer; nothing culls here, so the host and tests say so.
    bool inView = true;
    // Enabled, on an active object and seen by a camera.
    bool isVisible() const;

protected:
    void CopyRendererTo(Renderer& copy) const;

private:
    std::shared_ptr<Material> material_;
    // Slots 1 and later: shared, and the renderer's own (null until copied or set).
    std::vector<std::shared_ptr<Material>> moreMaterials_;
    std::vector<std::shared_ptr<Material>> moreOwn_;
    MaterialPropertyBlock propertyBlock_;
};

}  // namespace engine
