/*
 * Gathers matching sprite names from the atlas, then turns elapsed time into frame steps that
 * rename the sprite widget's sprite and mark it changed. The widget keeps its own sprite until the
 * first step, which shows the second frame.
 */
#include "engine/widgets/SpriteAnimation.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/widgets/SpriteWidget.h"

namespace engine {

void SpriteAnimation::RebuildSpriteList() {
    frames_.clear();
    index_ = 0;
    const auto* sprite = gameObject()->GetComponent<SpriteWidget>();
    const WidgetAtlas* atlas = sprite ? sprite->atlas.get() : nullptr;
    if (atlas == nullptr) return;
    for (const WidgetSprite& s : atlas->sprites) {
        if (s.name.starts_with(namePrefix)) frames_.push_back(s.name);
    }
    // Names sort as text, so "run_10" comes before "run_2" unless the numbers are padded.
    std::sort(frames_.begin(), frames_.end());
}

void SpriteAnimation::Update() {
    if (frames_.size() < 2 || framesPerSecond <= 0) return;
    auto* sprite = gameObject()->GetComponent<SpriteWidget>();
    if (sprite == nullptr) return;
    const float step = 1.0f / static_cast<float>(framesPerSecond);
    delta_ += Time::deltaTime();
    // Slow frames catch up and the remainder carries over: at 10 frames per second, 0.25 s makes
    // two steps and leaves 0.05 s.
    while (delta_ >= step) {
        delta_ -= step;
        const int last = static_cast<int>(frames_.size()) - 1;
        if (index_ == last && !loop) return;
        index_ = index_ == last ? 0 : index_ + 1;
        sprite->spriteName = frames_[static_cast<size_t>(index_)];
        sprite->MarkAsChanged();
    }
}

Component* SpriteAnimation::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<SpriteAnimation>();
    copy->setEnabled(enabled());
    copy->framesPerSecond = framesPerSecond;
    copy->namePrefix = namePrefix;
    copy->loop = loop;
    return copy;
}

}  // namespace engine
