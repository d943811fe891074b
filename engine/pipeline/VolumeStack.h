#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/pipeline/VolumeComponent.h"

namespace engine {

class Volume;

// One camera's blended post-processing values: a block of every registered kind, reset to its
// defaults and blended from the volumes that apply at each update.
class VolumeStack {
public:
    template <class T>
    static void RegisterType() {
        Register(typeid(T), [] { return std::unique_ptr<VolumeComponent>(new T()); });
    }
    template <class T>
    static void UnregisterType() {
        Unregister(typeid(T));
    }

    void Update(int layerMask);

    // The stack's block of that kind; null when the kind is not registered.
    template <class T>
    T* GetComponent() const {
        for (const Slot& slot : slots_) {
            if (slot.type == typeid(T)) return static_cast<T*>(slot.blended.get());
        }
        return nullptr;
    }

private:
    using Factory = std::function<std::unique_ptr<VolumeComponent>()>;
    struct Slot {
        std::type_index type;
        std::unique_ptr<VolumeComponent> blended;
        std::unique_ptr<VolumeComponent> defaults;
    };

    static void Register(std::type_index type, Factory factory);
    static void Unregister(std::type_index type);
    void Rebuild();
    void Blend(const Volume& volume);

    std::vector<Slot> slots_;
    std::vector<Volume*> applying_;
    int builtForRevision_ = -1;
};

}  // namespace engine
