/*
 * Registers the default clip under its own name outside play mode, unless there is no clip or that
 * name already has a state.
 */
#include "effects/model/AnimationInit.h"

#include "engine/services/Application.h"

void InitInEdit(engine::Animation& animation) {
    if (engine::Application::isPlaying()) return;
    const auto& clip = animation.clip();
    if (clip && !animation.GetState(clip->name())) animation.AddClip(clip, clip->name());
}
