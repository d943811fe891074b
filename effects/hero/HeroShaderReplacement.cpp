/*
 * Swaps the shader of a prepared list of materials once a countdown runs out. Start must have
 * built the list from the mesh clips by then; LateUpdate does the counting and the swap.
 */
#include "effects/hero/HeroShaderReplacement.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "resources/ShaderCache.h"

void HeroShaderReplacement::setStartReplace(bool start) {
    _startReplace = start;
    // Zero means idle, so a countdown needs a Delay above 0. With Delay 1 and mSpeed 2 it lasts
    // half a second.
    curTime = start ? Delay : 0;
}

void HeroShaderReplacement::Start() {
    if (!replaceShader) replaceShader = engine::Shader::Find(kShaderName);
    for (const MeshClip& clip : meshClips) {
        engine::SkinnedMeshRenderer* renderer = clip.skinnedMR.get();
        if (renderer == nullptr) continue;
        const auto own = renderer->materials();
        for (int slot : clip.matIndices) {
            if (slot >= 0 && slot < static_cast<int>(own.size())) materials.push_back(own[static_cast<std::size_t>(slot)]);
        }
    }
}

void HeroShaderReplacement::LateUpdate() {
    if (!_startReplace || curTime <= 0) return;
    curTime -= engine::Time::deltaTime() * mSpeed;
    // The swap happens once, in the frame that crosses zero: from then on the check at the top
    // returns until the countdown is armed again.
    if (curTime > 0 || !replaceShader) return;
    for (const auto& material : materials) {
        if (material) material->setShader(replaceShader);
    }
}

engine::Component* HeroShaderReplacement::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<HeroShaderReplacement>();
    copy->setEnabled(enabled());
    copy->skinnedMRs = skinnedMRs;
    copy->meshClips = meshClips;
    copy->replaceShader = replaceShader;
    copy->Delay = Delay;
    copy->mSpeed = mSpeed;
    return copy;
}
