/*
 * Binds AudioManager and the enums of its requests into a Lua state. Register opens one LuaClass
 * binding and passes it by reference to two helpers, so sound effects and music land on the same
 * script class. Scripts get the manager from the static property Instance, which is handed over as
 * a getter and not as a stored value.
 */
#include "audio/lua/AudioManagerExport.h"

#include <memory>
#include <string>

#include "audio/AudioManager.h"
#include "core/lua/bind/LuaClass.h"
#include "core/lua/bind/LuaEnum.h"

namespace {

using Info = std::shared_ptr<ClipInfo>;

// The lists are written out by hand, so a new enumerator has no script name until it is added
// here.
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

using PlayInfo = int (AudioManager::*)(const Info&);
using ResumeInfo = void (AudioManager::*)(const Info&, int);
using StopInfo = void (AudioManager::*)(const Info&, int, bool);
using StopIndex = void (AudioManager::*)(int, bool);

// PlaySFX and StopSFX are overloaded, so the casts pick the overload whose address is taken;
// without them the template could not deduce the member's type. The single default, true, lines up
// with the trailing bool of either StopSFX.
void registerSoundEffects(LuaClass<AudioManager>& manager) {
    manager.Method("GetEmptyAudioInfo", &AudioManager::GetEmptyAudioInfo)
        .Method("PlaySFX", static_cast<PlayInfo>(&AudioManager::PlaySFX))
        .Method("PlaySFX", static_cast<ResumeInfo>(&AudioManager::PlaySFX))
        .Method("PauseSFX", &AudioManager::PauseSFX)
        .Method("StopSFX", static_cast<StopInfo>(&AudioManager::StopSFX), LuaDefaults(true))
        .Method("StopSFX", static_cast<StopIndex>(&AudioManager::StopSFX), LuaDefaults(true));
}

// The volume properties write through the Store functions, while SetBGMVolume and SetSoundVolume
// are bound as separate calls. Both routes need a look when volume handling changes.
void registerMusic(LuaClass<AudioManager>& manager) {
    manager.Method("PlayBGM", &AudioManager::PlayBGM, LuaDefaults(true, false, AudioManager::kDefaultMusicVolume))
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
