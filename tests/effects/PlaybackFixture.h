#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "effects/playback/LuaParticleEvent.h"
#include "effects/playback/ParticleController.h"
#include "engine/animation/Animation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "tests/support/AudioFixture.h"

namespace effectfixture {

using engine::GameObject;

// The audio world of the audio suite, with effects built as their templates build them.
class EffectTest : public audiofixture::AudioTest {
protected:
    // An effect object: "fx" with the controller, a clip player whose default clip "spin" lasts
    // 4 s and a mesh renderer; "fx/sparks" with a looping 5 s system and a trail; the switched-off
    // "fx/sparks/embers" with a second system. The sound is the 1 s hit. Nothing plays on waking.
    struct Effect {
        GameObject* root = nullptr;
        ParticleController* controller = nullptr;
        engine::ParticleSystem* sparks = nullptr;
        engine::ParticleSystem* embers = nullptr;
        engine::Animation* clips = nullptr;
        engine::TrailRenderer* trail = nullptr;
        engine::AnimationState& spin() const { return *clips->GetState("spin"); }
    };

    static engine::ParticleSystem* System(GameObject& object, float duration) {
        auto* system = object.AddComponent<engine::ParticleSystem>();
        system->main.playOnAwake = false;
        system->main.duration = duration;
        return system;
    }

    Effect MakeEffect(const std::string& name = "fx", engine::Transform* parent = nullptr) {
        Effect fx;
        fx.root = GameObject::Create(name, parent);
        fx.root->SetActive(false);
        GameObject* sparks = GameObject::Create("sparks", fx.root->transform());
        GameObject* embers = GameObject::Create("embers", sparks->transform());
        embers->SetActive(false);
        fx.sparks = System(*sparks, 5);
        fx.embers = System(*embers, 2);
        fx.trail = sparks->AddComponent<engine::TrailRenderer>();
        fx.clips = fx.root->AddComponent<engine::Animation>();
        fx.clips->playAutomatically = false;
        fx.clips->setClip(std::make_shared<engine::AnimationClip>("spin", 4.0f));
        fx.root->AddComponent<engine::MeshRenderer>();
        fx.controller = fx.root->AddComponent<ParticleController>();
        fx.controller->particles = {fx.sparks, fx.embers};
        fx.controller->animations = {fx.clips};
        fx.controller->audioPath = audiofixture::kHit;
        fx.root->SetActive(true);
        return fx;
    }

    // The slot record whose source plays path; null when none does.
    std::shared_ptr<ClipInfo> SlotPlaying(const std::string& path) {
        for (int i = 0; i < manager().slotCount(); ++i) {
            auto info = manager().sfxSource(i);
            if (info->Path == path && info->Au && info->Au->isPlaying()) return info;
        }
        return nullptr;
    }
    int SlotsPlaying(const std::string& path) {
        int count = 0;
        for (int i = 0; i < manager().slotCount(); ++i) {
            auto info = manager().sfxSource(i);
            count += info->Path == path && info->Au && info->Au->isPlaying() ? 1 : 0;
        }
        return count;
    }
};

}  // namespace effectfixture
