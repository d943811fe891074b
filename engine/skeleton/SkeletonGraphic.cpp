/*
 * Builds a skeleton and its animation state from a data asset, advances the state over time and
 * turns the slots into textured quads. The animation calls go through GetState, which initialises
 * on demand; Update and OnPopulateMesh do nothing with a graphic that is not yet valid. Changes to
 * the pose mark the vertices dirty, and the mesh is filled when the graphic is rebuilt.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/scene/GameObject.h"

namespace engine::skeleton {

void SkeletonGraphic::Initialize(bool overwrite) {
    if (IsValid() && !overwrite) return;
    // Both are dropped before anything can fail, so a failed overwrite leaves the component
    // invalid instead of showing the old skeleton.
    skeleton_ = nullptr;
    state_ = nullptr;
    if (!skeletonDataAsset) return;
    const std::shared_ptr<SkeletonData> data = skeletonDataAsset->GetSkeletonData(false);
    if (!data) return;
    skeleton_ = std::make_unique<Skeleton>(data);
    auto mixing = std::make_shared<AnimationStateData>(data);
    // Set before the mixing data is handed over to the state, as the local pointer is empty after
    // the move.
    mixing->defaultMix = skeletonDataAsset->defaultMix;
    state_ = std::make_shared<AnimationState>(std::move(mixing));
    ShowSetupAttachments();
    SetVerticesDirty();
}

// Gives each slot the image named in its setup data. Atlases are searched in order and the first
// match ends the search; a slot without a match stays empty and draws nothing.
void SkeletonGraphic::ShowSetupAttachments() {
    for (Slot& slot : skeleton_->slots()) {
        const std::string& name = slot.data().attachment;
        if (name.empty()) continue;
        for (const auto& atlas : skeletonDataAsset->atlasAssets) {
            std::shared_ptr<AtlasRegion> region = atlas ? atlas->FindRegion(name) : nullptr;
            if (!region) continue;
            auto image = std::make_shared<RegionAttachment>(name);
            image->path = name;
            image->width = static_cast<float>(region->width);
            image->height = static_cast<float>(region->height);
            image->region = region;
            image->SetUVs(region->u, region->v, region->u2, region->v2, region->rotate);
            // Needs the size set above. Position, rotation and scale keep their defaults, so a 64
            // by 32 region gets corners at plus and minus 32 and 16.
            image->UpdateOffset();
            slot.setAttachment(std::move(image));
            break;
        }
    }
}

// Null when the data cannot be read, which is why the callers below test the result. Each call on
// an invalid graphic tries to initialise again.
AnimationState* SkeletonGraphic::GetState() {
    Initialize(false);
    return state_.get();
}

TrackEntry* SkeletonGraphic::SetAnimation(int trackIndex, const std::string& name, bool needLoop) {
    AnimationState* state = GetState();
    return state == nullptr ? nullptr : state->SetAnimation(trackIndex, name, needLoop);
}

TrackEntry* SkeletonGraphic::GetTrackEntry(int trackIndex) {
    AnimationState* state = GetState();
    return state == nullptr ? nullptr : state->GetCurrent(trackIndex);
}

void SkeletonGraphic::SetAlpha(float value) {
    Color c = color();
    c.a = value;
    setColor(c);
}

void SkeletonGraphic::Update(float deltaTime) {
    if (!IsValid() || freeze) return;
    const std::shared_ptr<AnimationState> updating = state_;
    // The scale applies to this graphic alone: 0.1 seconds at a timeScale of 0.5 advance the state
    // by 0.05.
    updating->Update(deltaTime * timeScale);
    for (std::size_t i = 0; i < updateComplete_.size(); ++i) updateComplete_[i](*this);
    SetVerticesDirty();
}

void SkeletonGraphic::UpdateMesh() {
    SetVerticesDirty();
    Rebuild();
}

std::shared_ptr<Material> SkeletonGraphic::material() const {
    std::shared_ptr<Material> own = Graphic::material();
    if (!isUseGrayMat()) return own;
    // The copy is kept when the grey flag goes off, so switching it on again reuses the same
    // material.
    if (!gray_) {
        gray_ = own->Copy();
        gray_->setName("Default Gray UI");
        gray_->hideAndDontSave = true;
        gray_->EnableKeyword(kGrayKeyword);
        ++grayCopies_;
    }
    return gray_;
}

void SkeletonGraphic::OnPopulateMesh(VertexHelper& mesh) {
    // Cleared before the validity test, so a graphic that has lost its skeleton ends up with an
    // empty mesh.
    mesh.Clear();
    if (!IsValid()) return;
    const Color tint = color() * skeleton_->color;
    for (Slot& slot : skeleton_->slots()) {
        // The cast gives null for an empty slot and for other attachment kinds, so both are
        // skipped.
        const auto* image = dynamic_cast<const RegionAttachment*>(slot.attachment().get());
        if (image == nullptr) continue;
        const int first = mesh.currentVertCount();
        for (int i = 0; i < 4; ++i) {
            mesh.AddVert(Vector3{image->offset[i * 2], image->offset[i * 2 + 1], 0}, Color32(tint),
                         Vector4{image->uvs[i * 2], image->uvs[i * 2 + 1], 0, 0});
        }
        // Indices count from the vertices already in the mesh. The second quad starts at 4 and
        // gets triangles 4, 5, 6 and 6, 7, 4, which share a diagonal.
        mesh.AddTriangle(first, first + 1, first + 2);
        mesh.AddTriangle(first + 2, first + 3, first);
    }
}

// Copies settings only. The clone shares the data asset but builds its own skeleton and state when
// first used, and update listeners stay with the original.
Component* SkeletonGraphic::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<SkeletonGraphic>();
    CopyMaskableTo(*copy);
    copy->skeletonDataAsset = skeletonDataAsset;
    copy->timeScale = timeScale;
    copy->freeze = freeze;
    return copy;
}

}  // namespace engine::skeleton
