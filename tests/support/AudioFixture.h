#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "audio/AudioManager.h"
#include "audio/SoundSettings.h"
#include "core/VQRConf.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/services/Application.h"
#include "resources/ResModuleHooks.h"
#include "resources/loaders/AssetLoader.h"
#include "tests/support/LoaderFixture.h"

namespace audiofixture {

using nlohmann::json;

// Clip paths and their lengths in seconds; "sound" and "music" group by folder, so the effects
// share "sound/ui.bytes" and the tracks "music/bgm.bytes".
inline const std::string kClick = "sound/ui/click";   // 0.3 s
inline const std::string kHit = "sound/ui/hit";       // 1 s
inline const std::string kStop = "sound/ui/stop";     // 2 s, played as a music-stopping sound
inline const std::string kLong = "sound/ui/long";     // 30 s
inline const std::string kTrackA = "music/bgm/a";     // 60 s
inline const std::string kTrackB = "music/bgm/b";
inline const std::string kTrackC = "music/bgm/c";

inline json Clip(const std::string& name, double length) {
    return {{"type", "AudioClip"}, {"name", name}, {"length", length}};
}

// The slot template and the clip bundles, as the game's resources hold them.
inline void AddAudioBundles(packfixture::SourceFolder& source) {
    const json sourceFields = {{"volume", 1.0}, {"spatialBlend", 0.0}};
    source.File("src/sfx.prefab", json{{"components", {{{"type", "AudioSource"}, {"fields", sourceFields}}}}}.dump());
    source.Bundle({{"url", "prefabs/audio/sfx.bytes"}, {"assets", {{{"file", "src/sfx.prefab"}, {"type", "GameObject"}}}}});
    source.Bundle({{"url", "sound/ui.bytes"},
                   {"assets", {Clip("click", 0.3), Clip("hit", 1), Clip("stop", 2), Clip("long", 30)}}});
    source.Bundle({{"url", "music/bgm.bytes"}, {"assets", {Clip("a", 60), Clip("b", 60), Clip("c", 60)}}});
}

inline void ConfigureAudioFolders() { VQRConf::InitConfig(R"({"ab_dirs": ["sound", "music"]})"); }

// The audio manager on a world with the resource module ticking it, as the client wires it: its
// update runs in the module's frame and its reset in the module's reset. The slots are made
// from the packed template; "VQRApp" carries the base listener.
class AudioTest : public loaderfixture::LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        engine::RegisterAudioComponents();
        ConfigureAudioFolders();
        SoundSettings::ForgetForTests();
        packfixture::SourceFolder source = Source();
        AddAudioBundles(source);
        Install(source);
        listener = engine::GameObject::Create(AudioManager::kListenerObjectName)->AddComponent<engine::AudioListener>();
        ResModuleHooks& hooks = ResModuleHooks::Get();
        hooks.audioManagerUpdate = [] { AudioManager::Instance()->Update(); };
        hooks.audioManagerReset = &AudioManager::Reset;
        if (makeSlots) AudioManager::Instance()->LoadSFXObj();
    }
    void TearDown() override {
        AudioManager::Reset();
        ResModuleHooks::Get() = {};
        engine::Time::setTimeScale(1);
        engine::Application::SetFocused(true);
        LoaderTest::TearDown();
        SoundSettings::ForgetForTests();
    }

    AudioManager& manager() { return *AudioManager::Instance(); }

    // A sound from a fresh slot, as callers play one.
    struct Played {
        std::shared_ptr<ClipInfo> info;
        int handle = -1;
    };
    Played Play(const std::string& path, int priority = 0, SoundType type = SoundType::NONE, float volume = 1) {
        Played played{manager().GetEmptyAudioInfo()};
        if (!played.info) return played;
        played.info->Path = path;
        played.info->Priority = priority;
        played.info->Type = static_cast<int>(type);
        played.info->Volume = volume;
        played.handle = manager().PlaySFX(played.info);
        return played;
    }
    // A clip of its own name, so the just-played filter never meets it twice.
    static std::shared_ptr<engine::AudioClip> OwnClip(const std::string& name, float length = 30) {
        return std::make_shared<engine::AudioClip>(name, length);
    }

    static std::shared_ptr<AssetLoader> ClipLoader(const std::string& path) {
        return AbstractLoader::GetCacheLoader<AssetLoader>(path, &engine::AssetType::AudioClip);
    }
    // The references held on a clip; 0 also once its loader is gone.
    static int RefsOf(const std::string& path) {
        const auto loader = ClipLoader(path);
        return loader && !loader->IsDisposed() ? loader->RefCount() : 0;
    }

    engine::AudioSource* SlotSource(int index) { return manager().sfxSource(index)->Au.get(); }
    engine::AudioSource* Channel(int index) { return manager().bgmSource(index)->Au.get(); }

    bool makeSlots = true;
    engine::AudioListener* listener = nullptr;
};

}  // namespace audiofixture
