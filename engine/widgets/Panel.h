#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/bundle/RenderAssets.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector4.h"
#include "engine/scene/ScriptBehaviour.h"

namespace engine {

class Widget;

// One batch of a panel: consecutive widgets (by depth) that share a material, drawn together.
struct DrawCall {
    std::shared_ptr<Material> material;
    int depthStart = 0;
    int depthEnd = 0;
    int widgetCount = 0;
    int vertexCount = 0;
    // Numbered on across the live panels, lowest depth first, from Panel::kFirstRenderQueue.
    int renderQueue = 0;
    // Vectors of the second texture-coordinate channel the widgets filled.
    int uv2Count = 0;
};

// Draws the widgets below it (down to the next panel) in depth order, batched into draw calls,
// and clips them to its region when clipping is on. Moving the clip offset tells `onClipMove`.
class Panel : public ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(Panel)
public:
    enum class Clipping { None, TextureMask, SoftClip, ConstrainButDontClip };

    static constexpr int kFirstRenderQueue = 3000;

    Panel();
    ~Panel() override;

    int depth() const { return depth_; }
    void setDepth(int depth) { depth_ = depth; }
    float alpha = 1;
    int sortingOrder = 0;
    Clipping clipping = Clipping::None;
    // Centre x, y and size w, h in the panel's space, before the clip offset.
    Vector4 baseClipRegion{0, 0, 300, 200};
    Vector2 clipSoftness{4, 4};
    std::function<void(Panel*)> onClipMove;

    // Adds a listener after whatever `onClipMove` already calls; it falls silent once `owner`
    // is destroyed, and the earlier listeners go on.
    void ChainClipMove(const Object& owner, std::function<void(Panel*)> listener);

    Vector2 clipOffset() const { return clipOffset_; }
    void setClipOffset(const Vector2& offset);
    bool hasClipping() const { return clipping == Clipping::SoftClip || clipping == Clipping::TextureMask; }
    // The clip region with the offset applied; the screen-sized view without clipping.
    Vector4 finalClipRegion() const;
    Vector2 GetViewSize() const;
    std::array<Vector3, 4> localCorners() const;
    std::array<Vector3, 4> worldCorners() const;
    bool IsVisible(const Vector3& worldPoint) const;
    bool IsVisible(const Widget& widget) const;

    // How far bounds (in the panel's space) must move to lie within the region.
    Vector3 CalculateConstrainOffset(const Vector2& min, const Vector2& max) const;
    // Moves the target so its widgets lie within the region; true when it had to move.
    bool ConstrainTargetToBounds(Transform& target, bool immediate);

    // The widgets drawn, in depth order, and their batches, as of the last refresh.
    const std::vector<Widget*>& widgets() const { return widgets_; }
    const std::vector<DrawCall>& drawCalls() const { return drawCalls_; }
    void Refresh();
    // Counts the refreshes; a widget's draw call is that of the latest one only.
    unsigned refreshCount() const { return refreshCount_; }

    // The kit's panel step, once per frame from the first panel's late update: every live panel
    // refreshes, lowest depth first, their draw calls get render queues numbered on from
    // kFirstRenderQueue, then `onPanelsUpdated` runs.
    static void UpdateAll();
    // The hook at the end of the kit's panel step.
    inline static std::function<void()> onPanelsUpdated;
    // Enabled on an active object that is no template, and not destroyed.
    static bool IsLive(const Panel* panel);

    // The nearest panel on the object or above.
    static Panel* Find(const Transform* from);

    void LateUpdate() override;
    Component* CloneOnto(GameObject& target) const override;

private:
    void CollectWidgets(const Transform& at);
    int depth_ = 0;
    Vector2 clipOffset_;
    std::vector<Widget*> widgets_;
    std::vector<DrawCall> drawCalls_;
    unsigned refreshCount_ = 0;
};

}  // namespace engine
