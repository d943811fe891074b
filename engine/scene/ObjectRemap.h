#pragma once
#include <unordered_map>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

// Where each object of a copied tree went. Instantiate hands it to every component it copied, so
// the copy's references into the original tree point into the copy; references to anything
// outside the tree are kept.
class ObjectRemap {
public:
    void Add(const Object* original, Object* copy) { copies_[original] = copy; }

    // The copy of original when original belongs to the copied tree; original itself otherwise.
    template <class T>
    T* operator()(T* original) const {
        if (original == nullptr) return nullptr;
        const auto found = copies_.find(original);
        if (found == copies_.end()) return original;
        T* copy = dynamic_cast<T*>(found->second);
        return copy != nullptr ? copy : original;
    }
    template <class T>
    Ref<T> operator()(const Ref<T>& original) const {
        return Ref<T>((*this)(original.get()));
    }
    template <class T>
    void Apply(std::vector<Ref<T>>& references) const {
        for (Ref<T>& reference : references) reference = (*this)(reference);
    }
    template <class T>
    void Apply(Ref<T>& reference) const {
        reference = (*this)(reference);
    }

private:
    std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace engine
