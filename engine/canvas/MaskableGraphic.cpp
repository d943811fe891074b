/*
 * Keeps a graphic registered with the nearest active rectangular mask at or above it. Changes to
 * the flag, the enabled state or the active state lead to one re-evaluation, which leaves the old
 * mask before joining the new one.
 */
#include "engine/canvas/MaskableGraphic.h"

#include "engine/canvas/RectMask2D.h"
#include "engine/scene/GameObject.h"

namespace engine {

// The mask holds plain pointers to its graphics, so this one must be taken off the list before its
// memory goes.
MaskableGraphic::~MaskableGraphic() { LeaveMask(); }

void MaskableGraphic::setMaskable2D(bool on) {
    if (maskable2D_ == on) return;
    maskable2D_ = on;
    SetMaterialDirty();
    RecalculateClipping();
}

void MaskableGraphic::LeaveMask() {
    if (RectMask2D* mask = mask_.get()) mask->RemoveClippable(this);
    mask_.reset();
    // With no mask left to update the flag, a culled graphic would otherwise stay culled.
    culled_ = false;
}

void MaskableGraphic::RecalculateClipping() {
    RectMask2D* wanted = nullptr;
    if (maskable2D_ && !IsDestroyed() && isActiveAndEnabled()) {
        for (const Transform* t = transform(); t != nullptr && wanted == nullptr; t = t->parent()) {
            RectMask2D* mask = t->gameObject()->GetComponent<RectMask2D>();
            if (mask != nullptr && mask->isActiveAndEnabled()) wanted = mask;
        }
    }
    // Staying with the same mask keeps the registration and the current culled state.
    if (wanted == mask_.get()) return;
    LeaveMask();
    if (wanted != nullptr) {
        mask_ = wanted;
        wanted->AddClippable(this);
    }
}

void MaskableGraphic::CopyMaskableTo(MaskableGraphic& copy) const {
    CopyGraphicTo(copy);
    copy.maskable = maskable;
    copy.setMaskable2D(maskable2D_);
}

void MaskableGraphic::HandleEnabledChanged(bool enabledNow) {
    Graphic::HandleEnabledChanged(enabledNow);
    RecalculateClipping();
}

void MaskableGraphic::HandleActiveChanged(bool active) {
    Graphic::HandleActiveChanged(active);
    RecalculateClipping();
}

}  // namespace engine
