#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name) {
    if (!clip) return;
    const auto held = std::find_if(clips_.begin(), clips_.end(), [&](const auto& entry) { return entry.first == name; });
    if (held != clips_.end()) {
        held->second = std::move(clip);
    } else {
        clips_.emplace_back(name, std::move(clip));
    }
}

std::shared_ptr<AnimationClip> Animation::GetClip(const std::string& name) const {
    const auto held = std::find_if(clips_.begin(), clips_.end(), [&](const auto& entry) { return entry.first == name; });
    return held == clips_.end() ? nullptr : held->second;
}

Component* Animation::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<Animation>();
    copy->setEnabled(enabled());
    copy->clips_ = clips_;
    return copy;
}

}  // namespace engine
