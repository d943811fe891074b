/*
 * Copies the tween's enabled flag and its three values onto another object.
 */
#include "effects/components/ExposureTween.h"

#include "engine/scene/GameObject.h"

engine::Component* ExposureTween::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<ExposureTween>();
    copy->setEnabled(enabled());
    copy->exposure = exposure;
    copy->mExposure = mExposure;
    copy->mDelta = mDelta;
    return copy;
}
