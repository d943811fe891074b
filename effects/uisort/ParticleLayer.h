#pragma once
#include <vector>

#include "engine/bundle/RenderAssets.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/widgets/Widget.h"

// Keeps an effect's renderers in step with a widget of the widget kit, so the effect draws
// between the right widgets: in render-queue mode its materials take the queue of the target's
// draw call (one more in front, one less behind), checked once per frame after the panels have
// updated; in sorting-order mode its renderers' sorting orders shift with the enclosing panel's.
class ParticleLayer : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(ParticleLayer)
public:
    enum class RenderType { NONE = 0, FRONT = 1, BACK = 2 };

    static constexpr const char* kPlaceholderTexture = "DefaultRes/DefaultTexture";

    engine::Ref<engine::Widget> mTarget;
    RenderType mType = RenderType::NONE;
    bool useRenderQueue = true;
    std::vector<engine::Ref<engine::Renderer>> mRenderers;
    int mDepth = 0;
    bool useSharedMatrl = false;
    bool checkVisible = false;
    int mLastQueue = 0;
    int mOrder = 0;
    engine::Ref<engine::GameObject> root;
    bool baseOnWindow = false;
    int mMaxOrder = -99999;
    int mMinOrder = 99999;
    int mBaseOrder = 0;

    void UpdateSortingOrder();
    void SetSortingOrder(int baseOrder);
    // `force` changes nothing: the queues are written whenever one is out of date.
    void UpdateUISort(bool force);
    bool checkNeedUpdate();
    engine::Material* GetRendererMaterial(engine::Renderer* renderer) const;
    void AddToPanel();
    void RemoveFromPanel();

    void setDepth(int value);
    void setSortingOrder(int value);
    void setTarget(engine::Widget* target);

    ~ParticleLayer() override;
    void Start() override;
    void OnDestroy() override;
    engine::Component* CloneOnto(engine::GameObject& target) const override;
    void RemapReferences(const engine::ObjectRemap& remap) override;

private:
    void CollectRenderers();
    void TakePlaceholderTarget();
    void RecordAuthoredOrders();
    int SortingOffset() const;
};
