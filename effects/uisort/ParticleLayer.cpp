/*
 * Places an effect's renderers among widgets in one of two ways, chosen by useRenderQueue. In
 * queue mode Start makes sure there is a target and joins the list in UIPanelParticles, whose pass
 * calls UpdateUISort to copy the target's draw-call queue into the materials. In sorting-order
 * mode nothing is listed: orders are shifted at Start and again when the target or order is set.
 * Both modes work on the renderer list gathered at Start.
 */
#include "effects/uisort/ParticleLayer.h"

#include <algorithm>
#include <memory>

#include "effects/uisort/UIPanelParticles.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextureWidget.h"
#include "resources/binders/ResCache.h"

using engine::Panel;
using engine::Renderer;

// Renderers are collected first because the later steps walk that list. In sorting-order mode the
// authored orders must be recorded before the first shift, since afterwards they include the
// panel's base.
void ParticleLayer::Start() {
    CollectRenderers();
    if (useRenderQueue) {
        if (!mTarget || mType == RenderType::NONE) TakePlaceholderTarget();
        UpdateSortingOrder();
        AddToPanel();
        return;
    }
    RecordAuthoredOrders();
    UpdateSortingOrder();
}

void ParticleLayer::CollectRenderers() {
    mRenderers.clear();
    for (Renderer* renderer : gameObject()->GetComponentsInChildren<Renderer>(true)) mRenderers.emplace_back(renderer);
}

// The placeholder stands in for the effect in the panel's widget order.
void ParticleLayer::TakePlaceholderTarget() {
    // An existing texture widget on the object is reused, so a second one is added only when there
    // is none.
    auto* placeholder = gameObject()->GetComponent<engine::TextureWidget>();
    if (placeholder == nullptr) placeholder = gameObject()->AddComponent<engine::TextureWidget>();
    placeholder->setMainTexture(
        std::dynamic_pointer_cast<engine::Asset>(ResCache::LoadDefaultAsset(kPlaceholderTexture, engine::AssetType::Texture2D)));
    placeholder->width = 2;
    placeholder->height = 2;
    placeholder->depth = mDepth;
    mTarget = placeholder;
}

void ParticleLayer::RecordAuthoredOrders() {
    for (const auto& renderer : mRenderers) {
        if (!renderer) continue;
        mMinOrder = std::min(mMinOrder, renderer->sortingOrder);
        mMaxOrder = std::max(mMaxOrder, renderer->sortingOrder);
    }
}

// For BACK the highest authored order must end up just below the panel: with a maximum of 5 the
// offset is -6, which puts that renderer at the panel's order minus 1. mOrder counts only for
// NONE.
int ParticleLayer::SortingOffset() const {
    switch (mType) {
        case RenderType::FRONT: return std::max(1, mMinOrder);
        case RenderType::BACK: return std::min(-1, -mMaxOrder - 1);
        case RenderType::NONE: break;
    }
    return mOrder;
}

// Queue mode takes the panel's order without an offset, as the material queue settles front and
// back there. Otherwise the panel is searched for from the target, then root, then this object.
// With no panel found, the orders stay untouched.
void ParticleLayer::UpdateSortingOrder() {
    if (useRenderQueue) {
        if (const Panel* panel = Panel::Find(transform())) SetSortingOrder(panel->sortingOrder);
        return;
    }
    const engine::Transform* from = mTarget ? mTarget->transform() : root ? root->transform() : transform();
    if (const Panel* panel = Panel::Find(from)) SetSortingOrder(panel->sortingOrder + SortingOffset());
}

// Each renderer keeps its authored order relative to the others; only the shift is replaced.
void ParticleLayer::SetSortingOrder(int baseOrder) {
    for (const auto& renderer : mRenderers) {
        // Taking off the previous base makes repeated calls safe to stack: an authored 2 becomes
        // 12 with base 10, then 20 + 12 - 10 = 22 with base 20.
        if (renderer) renderer->sortingOrder = baseOrder + renderer->sortingOrder - mBaseOrder;
    }
    mBaseOrder = baseOrder;
}

void ParticleLayer::UpdateUISort(bool) {
    const engine::DrawCall* call = enabled() && mTarget ? mTarget->drawCall() : nullptr;
    if (call == nullptr) {
        mLastQueue = 0;
        return;
    }
    // Must be set before checkNeedUpdate, which compares the materials with it. A draw call at
    // queue 3000 gives 3001 for FRONT, 2999 for BACK and 3000 for NONE.
    mLastQueue = call->renderQueue + (mType == RenderType::FRONT ? 1 : mType == RenderType::BACK ? -1 : 0);
    if (!checkNeedUpdate()) return;
    for (const auto& renderer : mRenderers) {
        if (engine::Material* material = GetRendererMaterial(renderer.get())) material->renderQueue = mLastQueue;
    }
}

// A steady panel costs one comparison per renderer: materials are written only when out of date.
bool ParticleLayer::checkNeedUpdate() {
    if (mRenderers.empty()) return false;
    bool visible = false;
    bool differs = false;
    for (const auto& renderer : mRenderers) {
        if (!renderer) continue;
        visible = visible || renderer->isVisible();
        const engine::Material* material = GetRendererMaterial(renderer.get());
        differs = differs || (material != nullptr && material->renderQueue != mLastQueue);
    }
    // With checkVisible set, one visible renderer is enough to update all of them; while none is
    // visible, stale queues wait.
    return differs && (visible || !checkVisible);
}

engine::Material* ParticleLayer::GetRendererMaterial(Renderer* renderer) const {
    if (renderer == nullptr) return nullptr;
    // Writing to a shared material changes the queue for everything else that uses it. A renderer
    // without one falls back to its own material.
    if (useSharedMatrl && renderer->sharedMaterial) return renderer->sharedMaterial.get();
    return renderer->ownMaterial();
}

void ParticleLayer::AddToPanel() {
    if (useRenderQueue) UIPanelParticles::AddUIParticle(this);
}

void ParticleLayer::RemoveFromPanel() {
    if (useRenderQueue) UIPanelParticles::RemoveUIParticle(this);
}

void ParticleLayer::setDepth(int value) {
    mDepth = value;
    // Only with NONE does Start always make the placeholder the target, so for the other types the
    // target's depth is left alone.
    if (useRenderQueue && mType == RenderType::NONE && mTarget) mTarget->depth = value;
}

void ParticleLayer::setSortingOrder(int value) {
    mOrder = value;
    if (!useRenderQueue) UpdateSortingOrder();
}

void ParticleLayer::setTarget(engine::Widget* target) {
    if (!useRenderQueue) {
        mTarget = target;
        UpdateSortingOrder();
        return;
    }
    // Clearing the target takes the layer off the list, so the materials keep the last queue
    // written. Swapping one target for another keeps its place in the list.
    if (target == nullptr) {
        RemoveFromPanel();
        mTarget = nullptr;
        return;
    }
    const bool hadTarget = static_cast<bool>(mTarget);
    mTarget = target;
    if (!hadTarget) AddToPanel();
}

void ParticleLayer::OnDestroy() { RemoveFromPanel(); }

// The list holds plain pointers, so the entry must go before the memory does. Unlike
// RemoveFromPanel, this does not depend on useRenderQueue, which may have changed since the layer
// was added.
ParticleLayer::~ParticleLayer() { UIPanelParticles::RemoveUIParticle(this); }

// Copies settings only; the clone's own Start gathers its renderers. The target and root still
// name the source's objects until RemapReferences runs.
engine::Component* ParticleLayer::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<ParticleLayer>();
    copy->setEnabled(enabled());
    copy->mTarget = mTarget;
    copy->mType = mType;
    copy->useRenderQueue = useRenderQueue;
    copy->mDepth = mDepth;
    copy->useSharedMatrl = useSharedMatrl;
    copy->checkVisible = checkVisible;
    copy->mOrder = mOrder;
    copy->root = root;
    copy->baseOnWindow = baseOnWindow;
    return copy;
}

void ParticleLayer::RemapReferences(const engine::ObjectRemap& remap) {
    remap.Apply(mTarget);
    remap.Apply(root);
}
