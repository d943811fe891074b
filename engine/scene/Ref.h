#pragma once
#include <cstddef>
#include <memory>

#include "engine/scene/Object.h"

namespace engine {

// A weak handle to a world object: reads as null once the object is destroyed, even before the
// world frees it at the end of the frame.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : raw_(object) {
        if (object != nullptr) weak_ = static_cast<const Object*>(object)->weak_from_this();
    }

    T* get() const {
        if (raw_ == nullptr) return nullptr;
        std::shared_ptr<const Object> alive = weak_.lock();
        return alive && !alive->IsDestroyed() ? raw_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Two handles are equal when they name the same object, destroyed or not.
    friend bool operator==(const Ref& a, const Ref& b) { return a.raw_ == b.raw_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    void reset() { *this = Ref(); }

private:
    std::weak_ptr<const Object> weak_;
    T* raw_ = nullptr;
};

}  // namespace engine
