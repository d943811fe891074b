#pragma once
#include <memory>
#include <string>
#include <vector>

#include "effects/model/AnimParticleController.h"
#include "engine/scene/Time.h"
#include "tests/effects/PlaybackFixture.h"

namespace modelfixture {

using engine::GameObject;
using engine::WrapMode;

// A pair that records the clock at each firing instead of playing an effect.
class RecordingPair : public ParticleDelayPair {
public:
    std::vector<float> fired;
    void Play() override { fired.push_back(engine::Time::time()); }
};

// A model "hero" with its clip player: "idle" loops over 1 s, "attack" plays once over 2 s, and
// the short clips "walk", "a" to "g" play once over 0.25 s.
class ModelTest : public effectfixture::EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        hero = GameObject::Create("hero");
        clips = hero->AddComponent<engine::Animation>();
        clips->playAutomatically = false;
        Clip("idle", 1, WrapMode::Loop);
        Clip("attack", 2, WrapMode::Once);
        for (const char* name : {"walk", "a", "b", "c", "d", "e", "f", "g"}) Clip(name, 0.25f, WrapMode::Once);
        model = hero->AddComponent<AnimParticleController>();
        model->anime = clips;
    }
    void Clip(const std::string& name, float length, WrapMode mode) {
        clips->AddClip(std::make_shared<engine::AnimationClip>(name, length, mode), name);
    }
    // A clip pair for the model with one recording pair of the given delay.
    std::shared_ptr<RecordingPair> Recording(const std::string& clip, float delay) {
        auto pair = std::make_shared<RecordingPair>();
        pair->delayDuration = delay;
        auto clipPair = std::make_shared<ClipParticlePair>(clip);
        clipPair->particles.push_back(pair);
        model->clips.push_back(clipPair);
        return pair;
    }
    // A clip pair whose effect pair drives a real effect.
    Effect EffectFor(const std::string& clip, float delay = 0) {
        Effect fx = MakeEffect("fx_" + clip);
        auto pair = std::make_shared<ParticleDelayPair>();
        pair->delayDuration = delay;
        pair->particleConfig = fx.controller;
        auto clipPair = model->GetClipParticle(clip);
        if (!clipPair) {
            clipPair = std::make_shared<ClipParticlePair>(clip);
            model->clips.push_back(clipPair);
        }
        clipPair->particles.push_back(pair);
        return fx;
    }

    GameObject* hero = nullptr;
    engine::Animation* clips = nullptr;
    AnimParticleController* model = nullptr;
};

}  // namespace modelfixture
