#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {

void AnimationStateData::SetMix(const std::string& from, const std::string& to, float duration) {
    mixes_[{from, to}] = duration;
}

float AnimationStateData::GetMix(const std::string& from, const std::string& to) const {
    const auto found = mixes_.find({from, to});
    return found == mixes_.end() ? defaultMix : found->second;
}

float TrackEntry::AnimationTime() const {
    const float duration = animation_->duration;
    if (duration <= 0) return 0;
    if (loop) {
        const float wrapped = std::fmod(trackTime, duration);
        return wrapped < 0 ? wrapped + duration : wrapped;
    }
    return std::clamp(trackTime, 0.0f, duration);
}

TrackEntry* AnimationState::SetAnimation(int trackIndex, const std::string& name, bool loop) {
    const Animation* animation = data_->skeletonData().FindAnimation(name);
    if (animation == nullptr || trackIndex < 0) return nullptr;
    const auto index = static_cast<std::size_t>(trackIndex);
    if (tracks_.size() <= index) tracks_.resize(index + 1);
    auto entry = std::make_shared<TrackEntry>(*animation, trackIndex, loop);
    if (tracks_[index]) entry->mixDuration = data_->GetMix(tracks_[index]->animation().name, name);
    tracks_[index] = entry;
    return entry.get();
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(trackIndex)].get();
}

void AnimationState::ClearTrack(int trackIndex) {
    if (trackIndex >= 0 && static_cast<std::size_t>(trackIndex) < tracks_.size()) {
        tracks_[static_cast<std::size_t>(trackIndex)] = nullptr;
    }
}

void AnimationState::ClearTracks() {
    for (auto& track : tracks_) track = nullptr;
}

void AnimationState::Update(float deltaTime) {
    for (std::size_t i = 0; i < tracks_.size(); ++i) AdvanceTrack(i, deltaTime * timeScale);
}

// The events between the old and new track time fire first, then the completions crossed.
// Callbacks get the entry held alive here, so one that clears its own track is safe.
void AnimationState::AdvanceTrack(std::size_t index, float deltaTime) {
    const std::shared_ptr<TrackEntry> entry = tracks_[index];
    if (!entry) return;
    const float duration = entry->animation().duration;
    const float before = entry->trackTime;
    const float after = before + deltaTime * entry->timeScale;
    const bool wasDone = !entry->loop && before >= duration;
    entry->trackTime = after;
    if (wasDone || after <= before) return;
    const float span = entry->loop && duration > 0 ? duration : 0;
    // The scan starts one loop before the old time's: earlier loops hold only events already
    // passed, and a long-playing loop is not walked from its first loop every frame.
    const float firstLoop = span > 0 ? std::max(0.0f, (std::floor(before / span) - 1) * span) : 0;
    for (const EventKey& key : entry->animation().events) {
        for (float start = firstLoop; start <= after; start += span) {
            const float at = start + key.time;
            if (at >= before && at < after) {
                const auto handlers = entry->event_;  // a handler may add handlers
                for (const auto& handler : handlers) handler(*entry, *key.data);
            }
            if (span <= 0) break;
        }
    }
    int completions = 0;
    if (duration <= 0) {
        completions = before <= 0 ? 1 : 0;
    } else if (entry->loop) {
        completions = static_cast<int>(std::floor(after / duration)) - static_cast<int>(std::floor(before / duration));
    } else {
        completions = after >= duration ? 1 : 0;
    }
    for (int n = 0; n < completions; ++n) {
        const auto handlers = entry->complete_;  // a handler may add handlers
        for (const auto& handler : handlers) handler(*entry);
    }
}

}  // namespace engine::skeleton
