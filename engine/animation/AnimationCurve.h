#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

// One key of a curve: its value at its time, and the slopes arriving at it and leaving it.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A keyed float curve: cubic Hermite between neighbouring keys, held at the first and last values
// outside them. A non-finite tangent holds the left key's value up to the next key (a step).
class AnimationCurve {
public:
    AnimationCurve() = default;
    // The keys are kept in time order; keys of equal time keep the order given.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    // A straight line between two keys; a zero span gives a flat line.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
