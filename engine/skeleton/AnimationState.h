#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class TrackEntry;

// Mixing durations between animations, by name pair.
class AnimationStateData {
public:
    explicit AnimationStateData(std::shared_ptr<const SkeletonData> data) : skeletonData_(std::move(data)) {}
    const SkeletonData& skeletonData() const { return *skeletonData_; }
    float defaultMix = 0;
    void SetMix(const std::string& from, const std::string& to, float duration);
    float GetMix(const std::string& from, const std::string& to) const;

private:
    std::shared_ptr<const SkeletonData> skeletonData_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
};

// An animation playing on a track. Completion fires each time the track time reaches the end
// of a loop (once for an animation that does not loop, which then holds its last pose).
class TrackEntry {
public:
    using CompleteHandler = std::function<void(TrackEntry&)>;
    using EventHandler = std::function<void(TrackEntry&, const EventData&)>;

    TrackEntry(const Animation& animation, int trackIndex, bool loop)
        : loop(loop), animation_(&animation), trackIndex_(trackIndex) {}

    const Animation& animation() const { return *animation_; }
    int trackIndex() const { return trackIndex_; }
    bool loop;
    float trackTime = 0;
    float timeScale = 1;
    float mixDuration = 0;
    // Where the pose is taken in the animation: the track time wrapped for loops, clamped to
    // into [0, duration] otherwise (a reversed entry runs back to the first pose).
    float AnimationTime() const;

    // Multicast callbacks, called in the order added.
    void AddComplete(CompleteHandler handler) { complete_.push_back(std::move(handler)); }
    void AddEvent(EventHandler handler) { event_.push_back(std::move(handler)); }

private:
    friend class AnimationState;
    const Animation* animation_;
    int trackIndex_;
    std::vector<CompleteHandler> complete_;
    std::vector<EventHandler> event_;
};

// Tracks of animations over one skeleton, advanced by `Update`.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<AnimationStateData> data) : data_(std::move(data)) {}
    AnimationStateData& data() const { return *data_; }
    const std::shared_ptr<AnimationStateData>& sharedData() const { return data_; }

    // Null, and nothing changes, for an animation the skeleton lacks.
    TrackEntry* SetAnimation(int trackIndex, const std::string& name, bool loop);
    TrackEntry* GetCurrent(int trackIndex) const;
    void ClearTrack(int trackIndex);
    void ClearTracks();
    float timeScale = 1;
    // Advances every track; completion and event callbacks run here and may change the tracks.
    void Update(float deltaTime);

private:
    void AdvanceTrack(std::size_t index, float deltaTime);
    std::shared_ptr<AnimationStateData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
};

}  // namespace engine::skeleton
