/*
 * Plays music and sound effects from sources kept under one controller object that survives scene
 * loads. Two channels carry the music and a pool of slots cloned from a template carries the
 * effects; each has a ClipInfo that ties its source to the path of the clip it holds. Update
 * advances music, slots and fades, and Reset gives the clips back and drops the whole manager.
 */
#include "audio/AudioManager.h"

#include <fmt/format.h>

#include "audio/AudioClipLoading.h"
#include "core/VQRLog.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/services/Application.h"
#include "engine/templates/Instantiate.h"
#include "resources/binders/ResCache.h"

namespace {
constexpr const char* kTag = "AudioManager";
}

// Built on first use, so the first call after a Reset makes a new manager with a new controller
// and an empty slot pool.
const std::shared_ptr<AudioManager>& AudioManager::Instance() {
    if (!_instance) _instance = std::make_shared<AudioManager>();
    return _instance;
}

AudioManager::AudioManager() {
    engine::GameObject* controller = engine::GameObject::Create(kControllerName);
    engine::DontDestroyOnLoad(controller);
    _audioController = controller;
    if (engine::GameObject* app = engine::GameObject::Find(kListenerObjectName))
        _baseListener = app->GetComponent<engine::AudioListener>();
    for (int channel = 0; channel < 2; ++channel) {
        _bgmSources[channel] = std::make_shared<ClipInfo>();
        _bgmSources[channel]->index = channel;
        _bgmSources[channel]->Au = controller->AddComponent<engine::AudioSource>();
    }
    _sfxSources.reserve(kSlotCount);
}

void AudioManager::LoadSFXObj() {
    engine::GameObject* controller = _audioController.get();
    // A filled pool is left alone, so repeated calls add no slots. A failed attempt leaves it
    // empty, and a later call tries again.
    if (controller == nullptr || !_sfxSources.empty()) return;
    engine::GameObject* original = ResCache::CacheGameObject(controller, kSfxTemplate);
    if (original == nullptr) {
        VQRLog::Error(kTag, "no sound-effect slots: the template {0} did not load", kSfxTemplate);
        return;
    }
    if (original->GetComponent<engine::AudioSource>() == nullptr) {
        VQRLog::Error(kTag, "no sound-effect slots: the template {0} has no audio source", kSfxTemplate);
        original->SetActive(false);
        return;
    }
    for (int j = 0; j < kSlotCount; ++j) {
        // The slots are children of the controller, so destroying it in Reset takes them along.
        engine::GameObject* slot = engine::Instantiate(*original, controller->transform());
        auto info = std::make_shared<ClipInfo>();
        info->index = j;
        info->Au = slot->GetComponent<engine::AudioSource>();
        // The number is padded to two digits: slot 3 is named SFX03.
        slot->setName(fmt::format("SFX{0:02}", j));
        _sfxSources.push_back(std::move(info));
    }
    // The template is no slot itself and is switched off only once the copies are taken.
    original->SetActive(false);
}

void AudioManager::Update() {
    // Without focus nothing advances: music changes and fades hold their place and go on when
    // focus returns.
    if (!engine::Application::isPlaying() || !engine::Application::isFocused()) return;
    const float dt = engine::Time::deltaTime();
    StepMusic(dt);
    SweepSlots();
    StepFades(dt);
    _justPlayed.Step();
    UpdateAudioPitch();
}

void AudioManager::Reset() {
    // Tests the pointer itself, because Instance would build a manager just to tear it down.
    if (!_instance) return;
    AudioManager& manager = *_instance;
    // Clips are given back before the controller is destroyed, while the sources can still be
    // stopped and emptied.
    for (const auto& channel : manager._bgmSources) manager.StopAndRelease(*channel);
    manager.UnloadPool();
    if (engine::GameObject* controller = manager._audioController.get()) engine::Object::Destroy(controller);
    _instance.reset();
}

// The source of a music channel or a slot is stopped and emptied, and its clip given back.
void AudioManager::StopAndRelease(ClipInfo& info) {
    // The source may be gone with its object; the clip is still released, since that needs only
    // the path.
    if (engine::AudioSource* source = info.Au.get()) {
        source->Stop();
        source->setClip(nullptr);
    }
    audioclips::Release(info.Path);
    // Emptied after the release, so a second call gives nothing back twice: Release ignores an
    // empty path.
    info.Path.clear();
}

void AudioManager::StartSource(ClipInfo& info, float volume) {
    engine::AudioSource* source = info.Au.get();
    if (source == nullptr) return;
    // A source still playing is stopped before its clip and settings change.
    if (source->isPlaying()) source->Stop();
    source->setLoop(info.Loop);
    source->setVolume(volume);
    source->setPitch(info.Pitch);
    source->setClip(info.Clip);
    source->setSpatialBlend(info.PanLevel);
    source->setEnabled(true);
    // Tests whether a delay is set, not its size, so a delay of 0 also goes through PlayDelayed.
    if (info.DelaySecond) {
        source->PlayDelayed(*info.DelaySecond);
    } else {
        source->Play();
    }
}
