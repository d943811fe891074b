#pragma once
#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"

namespace engine {

// One value of a volume component. It takes part in blending only when its override flag is
// set in a profile; the stack's copy then moves towards it by the volume's weight.
class VolumeParameterBase {
public:
    virtual ~VolumeParameterBase() = default;
    bool overrideState = false;

    virtual void CopyFrom(const VolumeParameterBase& other) = 0;
    virtual void Interp(const VolumeParameterBase& to, float t) = 0;
};

template <class T>
class VolumeParameter : public VolumeParameterBase {
public:
    explicit VolumeParameter(T initial, bool overridden = false) : value_(initial) { overrideState = overridden; }

    const T& value() const { return value_; }
    void setValue(T value) { value_ = Limit(value); }
    void Override(T value) {
        overrideState = true;
        setValue(value);
    }
    operator const T&() const { return value_; }

    void CopyFrom(const VolumeParameterBase& other) override {
        value_ = static_cast<const VolumeParameter&>(other).value_;
    }
    // Floats and colours move linearly; ints round; a bool switches as soon as the weight is above 0.
    void Interp(const VolumeParameterBase& to, float t) override {
        const T& target = static_cast<const VolumeParameter&>(to).value_;
        if constexpr (std::is_same_v<T, bool>) {
            if (t > 0) value_ = target;
        } else if constexpr (std::is_same_v<T, int>) {
            value_ = Limit(static_cast<int>(std::lround(value_ + (target - value_) * t)));
        } else if constexpr (std::is_same_v<T, Color>) {
            value_ = Color::LerpUnclamped(value_, target, t);
        } else {
            value_ = Limit(value_ + (target - value_) * t);
        }
    }

protected:
    virtual T Limit(T value) const { return value; }
    T value_;
};

using BoolParameter = VolumeParameter<bool>;
using ColorParameter = VolumeParameter<Color>;
using FloatParameter = VolumeParameter<float>;

template <class T>
class ClampedParameter : public VolumeParameter<T> {
public:
    ClampedParameter(T initial, T min, T max, bool overridden = false)
        : VolumeParameter<T>(std::clamp(initial, min, max), overridden), min(min), max(max) {}
    const T min;
    const T max;

protected:
    T Limit(T value) const override { return std::clamp(value, min, max); }
};

using ClampedIntParameter = ClampedParameter<int>;
using ClampedFloatParameter = ClampedParameter<float>;

}  // namespace engine
