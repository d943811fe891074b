#pragma once
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/pipeline/VolumeParameter.h"

namespace engine {

// A post-processing block of parameters. Profiles hold the authored ones; each camera's stack
// holds one of each registered kind with the blended values.
class VolumeComponent {
public:
    VolumeComponent() = default;
    virtual ~VolumeComponent() = default;
    // The parameter list points into the block itself.
    VolumeComponent(const VolumeComponent&) = delete;
    VolumeComponent& operator=(const VolumeComponent&) = delete;

    bool active = true;
    virtual bool IsActive() const { return active; }
    virtual bool IsTileCompatible() const { return false; }

    const std::vector<VolumeParameterBase*>& parameters() const { return parameters_; }

protected:
    // Each kind lists its parameters once, in order, in its constructor.
    void AddParameters(std::initializer_list<VolumeParameterBase*> parameters);

private:
    std::vector<VolumeParameterBase*> parameters_;
};

// The authored blocks of a volume, at most one of each kind.
class VolumeProfile {
public:
    template <class T>
    T* Add() {
        if (T* existing = TryGet<T>()) return existing;
        components.push_back(std::make_unique<T>());
        return static_cast<T*>(components.back().get());
    }
    template <class T>
    T* TryGet() const {
        for (const auto& component : components) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }

    std::vector<std::unique_ptr<VolumeComponent>> components;
};

}  // namespace engine
