/*
 * Loads copies of a model's effects from a clone node and decides which display effects are
 * visible. LoadParticles has LoadEffect copy each named node and stores the resulting controller
 * in the pair, which later calls act on. Skill effects are left stopped until their pair restarts
 * them, while display effects are switched by UpdateDisplayParticle, which compares the new mode
 * with the shared mMode. Loading has to come first, since the other two methods pass over pairs
 * that hold no controller.
 */
#include <string>

#include "effects/model/AnimParticleController.h"
#include "effects/playback/LuaParticleEvent.h"
#include "engine/services/Debug.h"
#include "engine/widgets/WidgetKit.h"

namespace {

// Looks at immediate children only and compares the whole name, so a deeper node is not found;
// among children of equal name the first wins.
engine::GameObject* directChildNamed(const engine::GameObject& node, const std::string& name) {
    const engine::Transform* parent = node.transform();
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        if (child->name() == name) return child;
    }
    return nullptr;
}

}  // namespace

// The copy, its controller attached to this model; null (logged for pairs this model shows) when
// the clone node has no child of that name.
ParticleController* AnimParticleController::LoadEffect(engine::GameObject& cloneNode, engine::GameObject& parent,
                                                       const ParticleDelayPair& pair, const char* kind) {
    engine::GameObject* original = directChildNamed(cloneNode, pair.clipParticlePath);
    if (original == nullptr) {
        // With artifactID 3 on the model, a missing node is logged for pairs of 0 or 3, while a
        // pair of 5 gives null without a message.
        if (pair.artifactID == 0 || pair.artifactID == artifactID)
            engine::Debug::Log(std::string("load particle.clipParticlePath error(") + kind + "):" + name() + " " +
                               pair.clipParticlePath);
        return nullptr;
    }
    engine::GameObject* copy = engine::WidgetKit::AddChild(parent, *original);
    if (copy == nullptr) return nullptr;
    // Recorded before the controller lookup, so a skill copy without a ParticleController stays in
    // particleObjs although the caller gets null.
    if (std::string_view(kind) == "skill") particleObjs.emplace_back(copy);
    return copy->GetComponent<ParticleController>();
}

void AnimParticleController::LoadParticles(engine::GameObject* cloneNode, engine::GameObject* particleNode) {
    if (cloneNode == nullptr) return;
    engine::GameObject& parent = particleNode != nullptr ? *particleNode : *gameObject();
    for (const auto& clipPair : clips) {
        if (!clipPair) continue;
        for (const auto& pair : clipPair->particles) {
            if (!pair) continue;
            if (pair->clipParticlePath.empty()) {
                engine::Debug::Log("particle.clipParticlePath error:" + name());
                continue;
            }
            ParticleController* effect = LoadEffect(*cloneNode, parent, *pair, "skill");
            if (effect == nullptr) continue;
            effect->Stop();
            pair->particleConfig = effect;
            effect->AttachOnBone(transform());
        }
    }
    for (const auto& pair : displayParticles) {
        if (!pair || pair->clipParticlePath.empty()) continue;
        ParticleController* effect = LoadEffect(*cloneNode, parent, *pair, "display");
        if (effect == nullptr) continue;
        if (auto* finish = effect->gameObject()->GetComponent<LuaParticleEvent>()) finish->setEnabled(false);
        pair->particleConfig = effect;
        effect->AttachOnBone(transform());
    }
}

void AnimParticleController::AttachDisplayParticle() {
    // Resetting the mode makes the next UpdateDisplayParticle with a mode other than None count as
    // a change, so the effects it shows are played.
    mMode = DisplayMode::None;
    for (const auto& pair : displayParticles) {
        if (pair && pair->particleConfig) pair->particleConfig->AttachOnBone(transform());
    }
}

// Display shows Display and Both effects, Battle shows Battle and Both, Both only Both, None only
// None; the current clip and the artifact may hide an effect whatever its mode.
void AnimParticleController::UpdateDisplayParticle(DisplayMode mode) {
    if (displayParticles.empty()) return;
    const DisplayMode previous = mMode;
    mMode = mode;
    for (const auto& pair : displayParticles) {
        if (!pair || !pair->particleConfig) continue;
        ParticleController& effect = *pair->particleConfig;
        // Both tests apply only while a clip pair is current; a pair with artifactID 0 passes the
        // artifact test on every model.
        bool hidden = mClipPair && (effect.IsHideInAction(mClipPair->clip) ||
                                    (pair->artifactID >= 1 && pair->artifactID != artifactID));
        // Display against a Both effect: the modes differ but the second part is false, so it
        // shows. None against Both: the second part is true, so it hides.
        if (!hidden)
            hidden = mode != effect.displayMode && (mode == DisplayMode::None || effect.displayMode != DisplayMode::Both);
        if (hidden) {
            effect.Stop();
            effect.gameObject()->SetActive(false);
            continue;
        }
        if (!effect.gameObject()->activeSelf()) effect.gameObject()->SetActive(true);
        effect.InitState();
        // Tied to a mode change, so repeated updates in one mode do not call Play again.
        if (mode != previous) effect.Play();
    }
}
