/*
 * Gives each skeleton instance its own slots over setup data that instances can share. Slots point
 * into that data, so the shared pointer held here must outlive them.
 */
#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    slots_.reserve(data_->slots.size());
    for (const SlotData& slot : data_->slots) slots_.emplace_back(slot);
}

Slot* Skeleton::FindSlot(const std::string& name) {
    for (Slot& slot : slots_) {
        if (slot.data().name == name) return &slot;
    }
    // Names are compared in slot order, so the first of two equal names wins.
    return nullptr;
}

}  // namespace engine::skeleton
