#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/skeleton/Attachments.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

// A slot of a posed skeleton and the image it shows now.
class Slot {
public:
    explicit Slot(const SlotData& data) : data_(&data) {}
    const SlotData& data() const { return *data_; }
    const std::shared_ptr<Attachment>& attachment() const { return attachment_; }
    void setAttachment(std::shared_ptr<Attachment> attachment) { attachment_ = std::move(attachment); }

private:
    const SlotData* data_;
    std::shared_ptr<Attachment> attachment_;
};

// One posed instance of skeleton data.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    const SkeletonData& data() const { return *data_; }
    std::vector<Slot>& slots() { return slots_; }
    Slot* FindSlot(const std::string& name);
    Color color{1, 1, 1, 1};

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Slot> slots_;
};

}  // namespace engine::skeleton
