/*
 * Runs the sound-effect slots from request to release. GetEmptyAudioInfo picks and clears a slot
 * record, the caller fills it in, and PlaySFX loads the clip, asks the repeat filter, raises
 * refTimes and starts the source. A sound then ends through StopSFX, whose fade StepFades carries
 * out, through SweepSlots once its source has gone quiet, or by losing its slot to a new request;
 * all three free the slot with DelSFXClip. _sfxIndexes holds 1 for a slot in use and 0 for a free
 * one, and _poolIndex is where the next search begins.
 */
#include <algorithm>

#include "audio/AudioClipLoading.h"
#include "audio/AudioManager.h"
#include "audio/SoundSettings.h"
#include "core/VQRLog.h"
#include "engine/scene/GameObject.h"

namespace {
constexpr const char* kTag = "AudioManager";
}

std::shared_ptr<ClipInfo> AudioManager::sfxSource(int index) const { return IsSlot(index) ? _sfxSources[index] : nullptr; }

// The pointer is compared as well as the index, because music records carry index 0 or 1 too and
// would otherwise pass for pool slots.
int AudioManager::SlotOf(const std::shared_ptr<ClipInfo>& info) const {
    if (!info || !IsSlot(info->index) || _sfxSources[info->index] != info) return -1;
    return info->index;
}

// Each start raises refTimes and Clear keeps it, so handle 4 stops matching once the slot has
// started its fifth sound.
int AudioManager::SlotWithHandle(const std::shared_ptr<ClipInfo>& info, int handle) const {
    const int slot = SlotOf(info);
    return slot >= 0 && info->refTimes == handle ? slot : -1;
}

std::shared_ptr<ClipInfo> AudioManager::GetEmptyAudioInfo() {
    // ChooseSlot counts round kSlotCount, so it must not run before the whole pool exists.
    if (!SoundSettings::SoundOn() || _sfxSources.size() != kSlotCount) return nullptr;
    // Choosing does not mark the slot as used; PlaySFX does. Two requests without a PlaySFX
    // between them get the same record.
    const std::shared_ptr<ClipInfo>& chosen = _sfxSources[ChooseSlot()];
    chosen->Clear();
    return chosen;
}

// One turn from _poolIndex: the first free slot; after a full turn, the busy slot that matters
// least, which is freed. The priority and playing time of the best candidate start at 0, so a
// slot is stolen only for a priority above 0 or a playing time above 0, else slot 0.
int AudioManager::ChooseSlot() {
    int candidate = 0;
    int bestPriority = 0;
    float bestTime = 0;
    int first = -1;
    for (int i = _poolIndex;; i = _poolIndex) {
        if (_sfxIndexes[i] == 0) return i;
        // With _poolIndex 5 and every slot busy, the loop visits 5 to 19, then 0 to 4, and ends
        // here on meeting 5 again.
        if (i == first) {
            DelSFXClip(candidate);
            _poolIndex = candidate;
            return candidate;
        }
        if (first < 0) first = i;
        const ClipInfo& slot = *_sfxSources[i];
        const int priority = slot.Priority;
        const float played = slot.Au ? slot.Au->time() : 0;
        // A larger Priority gives a slot up sooner, and playing time only breaks ties: priorities
        // 2, 3 and 3 with 9, 1 and 4 seconds played select the third.
        if (priority > bestPriority) {
            candidate = i;
            bestPriority = priority;
            bestTime = played;
        } else if (priority == bestPriority && played > bestTime) {
            candidate = i;
            bestTime = played;
        }
        _poolIndex = (i + 1) % kSlotCount;
    }
}

int AudioManager::PlaySFX(const std::shared_ptr<ClipInfo>& info) {
    if (!SoundSettings::SoundOn() || !info || (!info->Clip && info->Path.empty())) return -1;
    const int slot = SlotOf(info);
    if (slot < 0) {
        VQRLog::Warning(kTag, "PlaySFX takes a record from GetEmptyAudioInfo; this one is no slot of the pool");
        return -1;
    }
    // Remembers whether the clip came from Path in this call, since only then is there a reference
    // to give back on refusal.
    const bool loadedHere = !info->Clip;
    if (loadedHere) info->Clip = audioclips::Load(info->Path);
    if (!info->Clip) return -1;
    const std::string& name = info->Clip->name();
    if (name.empty() || _justPlayed.IsBlocked(name)) {
        // The reference the load just took goes back at once: nothing will hold this clip.
        if (loadedHere) {
            audioclips::Release(info->Path);
            info->Path.clear();
            info->Clip = nullptr;
        }
        return -1;
    }
    // Only a sound that goes ahead blocks its name, so refused repeats do not prolong the block.
    _justPlayed.Block(name);

    engine::AudioSource* source = info->Au.get();
    engine::Transform* follow = info->PlayObj.get();
    // PlayObj wins over Position when both are set; with neither, the sound is flat.
    if (follow != nullptr || info->Position) {
        if (source != nullptr) source->transform()->setPosition(follow != nullptr ? follow->position() : *info->Position);
        info->PanLevel = 1;
    } else {
        info->PanLevel = 0;
    }
    _sfxIndexes[slot] = 1;
    // The new count is the play handle. It starts from 0, so the first handle of a slot is 1 and
    // cannot be confused with the -1 of a refusal.
    info->refTimes += 1;
    _poolIndex = (slot + 1) % kSlotCount;
    // A fade still running here belongs to the sound this slot played before.
    EndFadesOf(slot);
    StartSource(*info, EffectiveSfxVolume(*info));
    if (info->Type == static_cast<int>(SoundType::STOP_BGM)) EnterState(BGMChangeState::EMPTY_BY_SOUND);
    return info->refTimes;
}

// Resumes a paused sound; it does not start one, and a stale handle changes nothing.
void AudioManager::PlaySFX(const std::shared_ptr<ClipInfo>& info, int handle) {
    if (SlotWithHandle(info, handle) < 0) return;
    info->IsPause = false;
    if (engine::AudioSource* source = info->Au.get()) source->UnPause();
}

void AudioManager::PauseSFX(const std::shared_ptr<ClipInfo>& info, int handle) {
    if (SlotWithHandle(info, handle) < 0) return;
    if (engine::AudioSource* source = info->Au.get()) source->Pause();
    // This flag keeps SweepSlots from freeing the slot while its source is not playing.
    info->IsPause = true;
}

void AudioManager::StopSFX(const std::shared_ptr<ClipInfo>& info, int handle, bool fadeOut) {
    const int slot = SlotWithHandle(info, handle);
    if (slot >= 0) StopSFX(slot, fadeOut);
}

// An index past the pool only moves the fade-out ring on, as the ring's counter counts every
// stop by number.
void AudioManager::StopSFX(int index, bool fadeOut) {
    if (index < 0) {
        VQRLog::Warning(kTag, "StopSFX: no slot {0}", index);
        return;
    }
    if (index >= kSlotCount) {
        _closeQueueIndex = (_closeQueueIndex + 1) % kCloseQueueCount;
        return;
    }
    // Before LoadSFXObj has run the pool is empty, so an index below kSlotCount can still have no
    // slot.
    if (!IsSlot(index)) return;
    engine::AudioSource* source = _sfxSources[index]->Au.get();
    if (source == nullptr || !source->clip()) return;
    // Without a fade the sound ends here, but the slot is freed later, by the sweep or by the
    // entry queued below.
    if (!fadeOut) source->Stop();
    StartFade(index);
}

void AudioManager::PlayWidgetSound(const std::shared_ptr<engine::Asset>& clip, float volume, float pitch) {
    // The cast gives null for an asset that is not a clip, and PlayUISound then does nothing.
    Instance()->PlayUISound(std::dynamic_pointer_cast<engine::AudioClip>(clip), volume, pitch);
}

void AudioManager::PlayUISound(std::shared_ptr<engine::AudioClip> clip, float volume, float pitch) {
    if (!clip || !SoundSettings::SoundOn()) return;
    const std::shared_ptr<ClipInfo> info = GetEmptyAudioInfo();
    if (!info) return;
    info->Clip = std::move(clip);
    info->Loop = false;
    info->Volume = volume;
    info->Pitch = pitch;
    PlaySFX(info);
}

// A volume of 0.8 with a system volume of 0.5 and a player setting of 0.5 gives 0.2; with
// IgnoreSysVolume it gives 0.4.
float AudioManager::EffectiveSfxVolume(const ClipInfo& info) const {
    return info.Volume * (info.IgnoreSysVolume ? 1.0f : _systemSfxVolume) * SoundSettings::SoundVolume();
}

// Frees the slot; its clip goes back to the resources.
void AudioManager::DelSFXClip(int index) {
    ClipInfo& slot = *_sfxSources[index];
    // The clip on the source stands for a release still owed. Once it is taken off, a second call
    // only marks the slot free, so the clip is not released twice.
    if (engine::AudioSource* source = slot.Au.get(); source != nullptr && source->clip()) {
        source->setClip(nullptr);
        audioclips::Release(slot.Path);
        slot.Path.clear();
    }
    _sfxIndexes[index] = 0;
}

// The source must exist, which StopSFX has checked. The fade starts from the source's present
// volume, so it begins at the level being heard.
void AudioManager::StartFade(int index) {
    AudioCloseQueue& entry = _closeQueues[(_closeQueueIndex + 1) % kCloseQueueCount];
    _closeQueueIndex = (_closeQueueIndex + 1) % kCloseQueueCount;
    engine::AudioSource* source = _sfxSources[index]->Au.get();
    entry = AudioCloseQueue{0, kSfxFadeSeconds, index, source, true, source->volume()};
}

void AudioManager::EndFadesOf(int index) {
    for (AudioCloseQueue& entry : _closeQueues) {
        // Only the fade is cancelled. Left running, it would stop the slot's new sound and release
        // its clip.
        if (entry.slot == index) entry.running = false;
    }
}

void AudioManager::StepFades(float dt) {
    for (AudioCloseQueue& entry : _closeQueues) {
        if (!entry.running) continue;
        engine::AudioSource* source = entry.source.get();
        if (source == nullptr) {
            entry.running = false;
            continue;
        }
        // From 0.6, half way through the 0.2 seconds gives 0.3. A long frame can carry elapsed
        // past length, and the lower bound keeps the volume from going negative; the source is
        // thus silent before it is stopped.
        source->setVolume(std::max(0.0f, entry.startVolume * (1 - entry.elapsed / entry.length)));
        if (entry.elapsed > entry.length) {
            source->Stop();
            entry.running = false;
            if (IsSlot(entry.slot)) DelSFXClip(entry.slot);
        } else {
            entry.elapsed += dt;
        }
    }
}

// Counts the slots still sounding (playing or paused) and frees the ones that ended.
void AudioManager::SweepSlots() {
    // Counted afresh in each sweep; StepEmptyBySound keeps the music silent while this is above 0.
    _playSFXCount = 0;
    for (int i = 0; i < slotCount(); ++i) {
        ClipInfo& slot = *_sfxSources[i];
        engine::AudioSource* source = slot.Au.get();
        if (source == nullptr || _sfxIndexes[i] != 1) continue;
        if (source->isPlaying() || slot.IsPause) {
            // The source follows a moving object; once that object is gone, it stays at the last
            // position.
            if (engine::Transform* follow = slot.PlayObj.get()) source->transform()->setPosition(follow->position());
            ++_playSFXCount;
        } else {
            DelSFXClip(i);
        }
    }
}

void AudioManager::UnloadPool() {
    for (const auto& slot : _sfxSources) {
        StopAndRelease(*slot);
        // Clear keeps refTimes, so sounds started after an unload still get new handles.
        slot->Clear();
    }
    _sfxIndexes.fill(0);
}
