/*
 * Caches the model's skinned renderers with one property block and one fallback colour each, and
 * pushes material changes through them. SetMaterialPropertyBlocks must run first, because the
 * setters do nothing without the cache. The three lists share one index, so they are filled and
 * cleared together.
 */
#include "effects/model/AnimParticleController.h"

void AnimParticleController::SetMaterialPropertyBlocks() {
    if (mMeshRenderers) return;
    // Set even when no renderer is found, so the search is not repeated on the next call.
    mMeshRenderers.emplace();
    mBlocks.clear();
    mColors.clear();
    for (auto* renderer : gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
        mMeshRenderers->emplace_back(renderer);
        mBlocks.emplace_back();
        // Starts from the renderer's present values, so that setting the block back later keeps
        // the properties not being changed.
        renderer->GetPropertyBlock(mBlocks.back());
        mColors.push_back(engine::Color::clear());
        renderer->receiveShadows = true;
        renderer->shadowCastingMode = engine::ShadowCastingMode::On;
    }
}

template <class Change>
void AnimParticleController::ForEachBlock(Change change) {
    if (!mMeshRenderers) return;
    for (std::size_t i = 0; i < mMeshRenderers->size(); ++i) {
        engine::SkinnedMeshRenderer* renderer = (*mMeshRenderers)[i].get();
        // A destroyed renderer drops the whole cache, and the next SetMaterialPropertyBlocks
        // collects anew. Renderers earlier in the list have already received this change.
        if (renderer == nullptr) {
            mMeshRenderers.reset();
            mBlocks.clear();
            mColors.clear();
            return;
        }
        change(i, *renderer);
    }
}

void AnimParticleController::SetMaterialFloat(std::string_view key, float value) {
    ForEachBlock([&](std::size_t i, engine::SkinnedMeshRenderer& renderer) {
        mBlocks[i].SetFloat(key, value);
        renderer.SetPropertyBlock(mBlocks[i]);
    });
}

void AnimParticleController::SetMaterialVector4(std::string_view key, const engine::Vector4& value) {
    ForEachBlock([&](std::size_t i, engine::SkinnedMeshRenderer& renderer) {
        mBlocks[i].SetVector(key, value);
        renderer.SetPropertyBlock(mBlocks[i]);
    });
}

void AnimParticleController::SetMaterialColor(std::string_view key, std::optional<engine::Color> color) {
    ForEachBlock([&](std::size_t i, engine::SkinnedMeshRenderer& renderer) {
        // Without a colour each renderer gets its stored one, which collection set to clear.
        mBlocks[i].SetColor(key, color.value_or(mColors[i]));
        renderer.SetPropertyBlock(mBlocks[i]);
    });
}

void AnimParticleController::SetMaterialInt(std::string_view key, int number) {
    ForEachBlock([&](std::size_t, engine::SkinnedMeshRenderer& renderer) {
        if (engine::Material* own = renderer.ownMaterial()) own->floats[std::string(key)] = static_cast<float>(number);
    });
}
