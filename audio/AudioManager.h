#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioCloseQueue.h"
#include "audio/AudioEnums.h"
#include "audio/ClipInfo.h"
#include "audio/JustPlayedClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

// The client's one sound service: a pool of 20 sound-effect slots with priorities, play handles,
// a filter against a clip played twice within a few frames and short fade-outs; two music
// channels that hand a track over to the next with a one-second fade-out, music silenced while
// sound effects play after a music-stopping sound, smooth system volume changes, pitch from the
// time scale and battle speed, and the player's sound settings. A plain object (not a
// component) that owns the scene object "AudioController", which carries the music sources
// and parents the slot objects. Main thread only.
//
// Play a sound effect: GetEmptyAudioInfo, fill the record it returns, PlaySFX(record); keep the
// handle PlaySFX returns to stop, pause or resume that sound later.
class AudioManager {
public:
    static constexpr int kSlotCount = 20;
    static constexpr int kCloseQueueCount = 4;
    static constexpr float kSfxFadeSeconds = 0.2f;
    static constexpr float kMusicFadeSeconds = 1.0f;
    static constexpr float kQuietAfterSoundSeconds = 0.5f;
    static constexpr float kMusicReturnSeconds = 3.0f;
    static constexpr float kSystemVolumeSeconds = 1.0f;
    static constexpr float kDefaultMusicVolume = 0.7f;
    static constexpr const char* kControllerName = "AudioController";
    static constexpr const char* kListenerObjectName = "VQRApp";
    static constexpr const char* kSfxTemplate = "Prefabs/Audio/SFX";

    // Builds the manager on first use.
    static const std::shared_ptr<AudioManager>& Instance();
    static bool Exists() { return _instance != nullptr; }
    // Releases the music and the pool, destroys "AudioController" and drops the manager; the
    // stored settings stay.
    static void Reset();

    AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Makes the 20 slots from the object template "Prefabs/Audio/SFX"; once per manager.
    void LoadSFXObj();

    // A cleared slot record for the next sound, or null when sound is off or there are no slots.
    std::shared_ptr<ClipInfo> GetEmptyAudioInfo();
    // Starts the record's sound on its own slot; the play handle, or -1 when nothing plays.
    int PlaySFX(const std::shared_ptr<ClipInfo>& info);
    // These act only while handle is still the slot's current one.
    void PlaySFX(const std::shared_ptr<ClipInfo>& info, int handle);
    void PauseSFX(const std::shared_ptr<ClipInfo>& info, int handle);
    void StopSFX(const std::shared_ptr<ClipInfo>& info, int handle, bool fadeOut = true);
    void StopSFX(int index, bool fadeOut = true);
    // The widget kit's interface sounds; nothing without a clip.
    void PlayUISound(std::shared_ptr<engine::AudioClip> clip, float volume = 1, float pitch = 1);
    // The widget kit's play-sound call: the asset's sound, when it is a clip.
    static void PlayWidgetSound(const std::shared_ptr<engine::Asset>& clip, float volume, float pitch);

    // An empty path stops the music.
    void PlayBGM(const std::string& path, bool loop = true, bool force = false, float volume0 = kDefaultMusicVolume);
    void SetBGMVolume(float volume);
    void SetSoundVolume(float volume);
    void SetSystemVolume(float music, float sfx);
    void setBattleAudioSpeed(float speed);
    void UpdateAudioPitch();
    void EnableBaseListener(bool enable);

    // The stored settings as the scripts' properties: reading them, and storing a choice with
    // its effect on the music.
    bool MusicOn() const;
    void StoreMusicOn(bool on);
    bool SoundOn() const;
    void StoreSoundOn(bool on);
    float MusicVolume() const;
    void StoreMusicVolume(float volume);
    float SoundVolume() const;
    void StoreSoundVolume(float volume);

    // Every frame, from the resource module's tick.
    void Update();

    // State, for tests and diagnostics.
    engine::GameObject* audioController() const { return _audioController.get(); }
    const std::shared_ptr<ClipInfo>& bgmSource(int channel) const { return _bgmSources[channel]; }
    int bgmIndex() const { return _bgmIndex; }
    BGMChangeState bgmChangeState() const { return _bgmChangeState; }
    float fadeTime() const { return _fadeTime; }
    int slotCount() const { return static_cast<int>(_sfxSources.size()); }
    // Null for an index outside the pool.
    std::shared_ptr<ClipInfo> sfxSource(int index) const;
    bool slotInUse(int index) const { return IsSlot(index) && _sfxIndexes[index] == 1; }
    int poolIndex() const { return _poolIndex; }
    int playSFXCount() const { return _playSFXCount; }
    float systemMusicVolume() const { return _systemMusicVolume; }
    float systemSfxVolume() const { return _systemSfxVolume; }
    const JustPlayedClips& justPlayed() const { return _justPlayed; }

private:
    inline static std::shared_ptr<AudioManager> _instance;

    bool IsSlot(int index) const { return index >= 0 && index < slotCount(); }
    // The slot whose record is info; -1 when info is not one of the slots.
    int SlotOf(const std::shared_ptr<ClipInfo>& info) const;
    int SlotWithHandle(const std::shared_ptr<ClipInfo>& info, int handle) const;
    int ChooseSlot();
    void DelSFXClip(int index);
    void StartFade(int index);
    void EndFadesOf(int index);
    void StepFades(float dt);
    void SweepSlots();
    void UnloadPool();
    float EffectiveSfxVolume(const ClipInfo& info) const;
    // Starts the record's clip on its source, as a sound effect or a music track.
    static void StartSource(ClipInfo& info, float volume);

    ClipInfo& CurrentChannel() { return *_bgmSources[_bgmIndex]; }
    ClipInfo& OtherChannel() { return *_bgmSources[1 - _bgmIndex]; }
    float EffectiveMusicVolume(const ClipInfo& channel) const;
    void StopMusic();
    static void StopAndRelease(ClipInfo& info);
    // Replaces the running state; its clock starts at 0.
    void EnterState(BGMChangeState state);
    void StepMusic(float dt);
    void StepFadeOut(float dt);
    void StepEmptyBySound(float dt);
    void StepFadeInBySound(float dt);
    void StepFadeChangeByBattle(float dt);
    void StepSfxVolumeChange(float dt);
    void SetInUsePitch(float factor);

    engine::Ref<engine::GameObject> _audioController;
    std::array<std::shared_ptr<ClipInfo>, 2> _bgmSources;
    std::vector<std::shared_ptr<ClipInfo>> _sfxSources;
    std::array<AudioCloseQueue, kCloseQueueCount> _closeQueues;
    int _bgmIndex = 0;
    int _poolIndex = 0;
    BGMChangeState _bgmChangeState = BGMChangeState::NONE;
    float _fadeTime = 0;
    float _fadeSfxTime = 0;
    int _closeQueueIndex = 0;
    int _playSFXCount = 0;
    float _systemSfxVolume = 1;
    float _systemMusicVolume = 1;
    float _fadeStep = 0;
    float _fadeSfxStep = 0;
    float _timeScale = 1;
    float _battleSpeed = 1;
    std::array<int, kSlotCount> _sfxIndexes{};
    engine::Ref<engine::AudioListener> _baseListener;
    JustPlayedClips _justPlayed;
};
