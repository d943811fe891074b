/*
 * Builds a stack of copies of one object, each with its own fur material, and makes them trail
 * that object. CreateLayer fills the cache that Update and UpdateMats walk, in layer order, since
 * a shell's index decides both its depth in the fur and its lag. Shells that have gone are skipped
 * without moving the others' indices.
 */
#include "effects/hero/FurComponent.h"

#include <algorithm>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/templates/Instantiate.h"

float FurComponent::FollowFraction(int i, int n, float dt) const {
    // The floor of 5 keeps the last shells from falling too far behind. With n 20, Speed 10 and dt
    // 0.02, shell 0 covers 0.2 of the way, and shells 15 to 19 cover 0.05 each. n must be above 0,
    // which Update checks first.
    const int k = std::max(n - i, 5);
    return engine::Mathf::Clamp01(Speed * static_cast<float>(k) / static_cast<float>(n) * dt);
}

void FurComponent::Update() {
    engine::GameObject* source = target.get();
    const int n = static_cast<int>(cache.size());
    if (n == 0 || Speed == 0 || source == nullptr) return;
    const engine::Vector3 position = source->transform()->position();
    const engine::Quaternion rotation = source->transform()->rotation();
    const float dt = engine::Time::deltaTime();
    for (int i = 0; i < n; ++i) {
        engine::GameObject* shell = cache[static_cast<std::size_t>(i)].get();
        if (shell == nullptr) continue;
        const float f = FollowFraction(i, n, dt);
        engine::Transform* t = shell->transform();
        t->setPosition(engine::Vector3::Lerp(t->position(), position, f));
        t->setRotation(engine::Quaternion::Slerp(t->rotation(), rotation, f));
    }
}

void FurComponent::UpdateMat(engine::Material& mat) const {
    mat.floats["_FurLength"] = FurLength;
    mat.floats["_FurDensity"] = FurDensity;
    mat.floats["_FurThinness"] = FurThinness;
    mat.floats["_FurShading"] = FurShading;
    mat.textures["_FurTex"] = furTex.get();
    mat.vectors["_ForceGlobal"] = ForceGlobal;
    mat.vectors["_ForceLocal"] = ForceLocal;
    mat.vectors["_UVOffset"] = engine::Vector4{UVOffset.x, UVOffset.y, 0, 0};
}

void FurComponent::CreateLayer() {
    for (const auto& shell : cache) {
        if (engine::GameObject* object = shell.get()) engine::Object::Destroy(object);
    }
    // The old shells go before the checks below, so without a target or a copyMat the result is no
    // shells at all.
    cache.clear();
    engine::GameObject* source = target.get();
    if (source == nullptr || !copyMat) return;
    for (int i = 0; i < LayerCount; ++i) {
        engine::GameObject* shell = engine::Instantiate(*source);
        shell->transform()->SetParent(transform(), true);
        shell->transform()->setPosition(source->transform()->position());
        shell->transform()->setRotation(source->transform()->rotation());
        // Each shell needs a material of its own because _FURSTEP differs: with 4 layers and
        // StepScale 1 it is 0, 0.25, 0.5 and 0.75.
        auto mat = copyMat->Copy();
        mat->setName("fur_" + std::to_string(i));
        mat->floats["_FURSTEP"] = StepScale * (static_cast<float>(i) / static_cast<float>(LayerCount));
        UpdateMat(*mat);
        // A rising queue draws the shells in index order, each after the one before it.
        mat->renderQueue = 3000 + i;
        if (auto* renderer = shell->GetComponent<engine::Renderer>()) renderer->setSharedMaterials({mat});
        cache.emplace_back(shell);
    }
}

void FurComponent::UpdateMats() {
    for (const auto& shell : cache) {
        engine::GameObject* object = shell.get();
        auto* renderer = object ? object->GetComponent<engine::Renderer>() : nullptr;
        // Leaves _FURSTEP and the queue as they were, so a new LayerCount or StepScale takes
        // effect only through CreateLayer.
        if (renderer != nullptr && renderer->sharedMaterial) UpdateMat(*renderer->sharedMaterial);
    }
}

engine::Component* FurComponent::CloneOnto(engine::GameObject& target_) const {
    auto* copy = target_.AddComponent<FurComponent>();
    copy->setEnabled(enabled());
    copy->LayerCount = LayerCount;
    copy->StepScale = StepScale;
    copy->furTex = furTex;
    copy->FurLength = FurLength;
    copy->FurDensity = FurDensity;
    copy->FurThinness = FurThinness;
    copy->FurShading = FurShading;
    copy->ForceGlobal = ForceGlobal;
    copy->ForceLocal = ForceLocal;
    copy->UVOffset = UVOffset;
    copy->copyMat = copyMat;
    copy->Speed = Speed;
    // Neither target nor cache is copied, and the copy's Update returns at once until it has both.
    return copy;
}
