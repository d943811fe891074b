#include "audio/lua/AudioManagerExport.h"

#include <memory>
#include <optional>
#include <string>

#include "audio/AudioManager.h"
#include "core/lua/bind/LuaClass.h"
#include "core/lua/bind/LuaEnum.h"

namespace {

using Info = std::shared_ptr<ClipInfo>;

void registerEnums(lua_State* L) {
    LuaEnum<AudioPriority>(L, "AudioPriority",
                           {{"DEFAULT", AudioPriority::DEFAULT}, {"BATTLE_LAUNCH", AudioPriority::BATTLE_LAUNCH}});
    LuaEnum<SoundType>(L, "SoundType",
                       {{"NONE", SoundType::NONE},
                        {"STOP_BGM", SoundType::STOP_BGM},
                        {"UI_KEEP", SoundType::UI_KEEP},
                        {"BATTLE_KEEP", SoundType::BATTLE_KEEP},
                        {"BATTLE", SoundType::BATTLE}});
}

void registerSoundEffects(LuaClass<AudioManager>& manager) {
    manager.Method("GetEmptyAudioInfo", &AudioManager::GetEmptyAudioInfo)
        .Method("PlaySFX", [](AudioManager& m, const Info& info) { return m.PlaySFX(info); })
        .Method("PlaySFX", [](AudioManager& m, const Info& info, int handle) { m.PlaySFX(info, handle); })
        .Method("PauseSFX", [](AudioManager& m, const Info& info, int handle) { m.PauseSFX(info, handle); })
        .Method("StopSFX", [](AudioManager& m, const Info& info, int handle, std::optional<bool> fadeOut) {
            m.StopSFX(info, handle, fadeOut.value_or(true));
        })
        .Method("StopSFX", [](AudioManager& m, int index, std::optional<bool> fadeOut) { m.StopSFX(index, fadeOut.value_or(true)); });
}

void registerMusic(LuaClass<AudioManager>& manager) {
    manager
        .Method("PlayBGM",
                [](AudioManager& m, const std::string& path, std::optional<bool> loop, std::optional<bool> force,
                   std::optional<float> volume0) {
                    m.PlayBGM(path, loop.value_or(true), force.value_or(false),
                              volume0.value_or(AudioManager::kDefaultMusicVolume));
                })
        .Method("SetBGMVolume", &AudioManager::SetBGMVolume)
        .Method("SetSoundVolume", &AudioManager::SetSoundVolume)
        .Method("SetSystemVolume", &AudioManager::SetSystemVolume)
        .Method("setBattleAudioSpeed", &AudioManager::setBattleAudioSpeed)
        .Method("UpdateAudioPitch", &AudioManager::UpdateAudioPitch)
        .Method("EnableBaseListener", &AudioManager::EnableBaseListener)
        .Property("MusicOn", &AudioManager::MusicOn, &AudioManager::StoreMusicOn)
        .Property("SoundOn", &AudioManager::SoundOn, &AudioManager::StoreSoundOn)
        .Property("MusicVolume", &AudioManager::MusicVolume, &AudioManager::StoreMusicVolume)
        .Property("SoundVolume", &AudioManager::SoundVolume, &AudioManager::StoreSoundVolume);
}

}  // namespace

void AudioManagerExport::Register(lua_State* L) {
    registerEnums(L);
    LuaClass<AudioManager> manager(L, kName);
    manager.StaticProperty("Instance", [] { return AudioManager::Instance(); });
    registerSoundEffects(manager);
    registerMusic(manager);
}
