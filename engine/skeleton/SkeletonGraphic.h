#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/MaskableGraphic.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonDataAsset.h"

namespace engine::skeleton {

// Draws one skeleton as a canvas graphic: every slot showing a region image adds its quad.
// `Update(dt)` advances the animation state (unless frozen), then tells the update-complete
// listeners, so they see the new pose before the mesh is rebuilt.
class SkeletonGraphic : public MaskableGraphic {
    ENGINE_COMPONENT_TYPE(SkeletonGraphic)
public:
    std::shared_ptr<SkeletonDataAsset> skeletonDataAsset;
    float timeScale = 1;
    bool freeze = false;

    // Builds skeleton and animation state from the data asset; with `overwrite` off an already
    // valid component keeps its state. A component whose data cannot be read stays invalid.
    void Initialize(bool overwrite);
    bool IsValid() const { return skeleton_ != nullptr; }
    // Initialised on first use, as the runtime's component is once it has its data.
    Skeleton* skeleton() {
        Initialize(false);
        return skeleton_.get();
    }
    AnimationState* animationState() const { return state_.get(); }

    // Initialises when needed (keeping existing data) and returns the animation state.
    AnimationState* GetState();
    TrackEntry* SetAnimation(int trackIndex, const std::string& name, bool needLoop);
    TrackEntry* GetTrackEntry(int trackIndex);
    // Writes the colour's alpha only.
    void SetAlpha(float value);

    void Update(float deltaTime);
    // Rebuilds the mesh now from the current pose.
    void UpdateMesh();
    void AddUpdateComplete(std::function<void(SkeletonGraphic&)> handler) { updateComplete_.push_back(std::move(handler)); }

    // While `isUseGrayMat` is on: a grey copy of the own material, made once per component.
    std::shared_ptr<Material> material() const override;
    int grayCopiesMade() const { return grayCopies_; }

    Component* CloneOnto(GameObject& target) const override;

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;

private:
    void ShowSetupAttachments();

    std::unique_ptr<Skeleton> skeleton_;
    // Shared so that an update keeps its state alive while a callback initialises the graphic again.
    std::shared_ptr<AnimationState> state_;
    std::vector<std::function<void(SkeletonGraphic&)>> updateComplete_;
    mutable std::shared_ptr<Material> gray_;
    mutable int grayCopies_ = 0;
};

}  // namespace engine::skeleton
