/*
 * Keeps the cameras affected by a blur and switches them to match its state. References to
 * destroyed cameras may stay in the list and are skipped when it is used.
 */
#include "effects/render/BlurCameraList.h"

#include <algorithm>

bool BlurCameraList::Add(engine::Camera* camera, bool blurEnabled, bool blurPending) {
    if (camera == nullptr) return false;
    if (std::find(cameras_.begin(), cameras_.end(), engine::Ref<engine::Camera>(camera)) != cameras_.end()) return false;
    cameras_.emplace_back(camera);
    // With the blur enabled but still pending neither branch applies, and the camera keeps its
    // state until SetEnabled is called.
    if (!blurEnabled) {
        camera->setEnabled(true);
    } else if (!blurPending) {
        camera->setEnabled(false);
    }
    return true;
}

bool BlurCameraList::Remove(engine::Camera* camera) {
    const auto found = std::find(cameras_.begin(), cameras_.end(), engine::Ref<engine::Camera>(camera));
    // Null is refused whatever the search found, so it cannot erase an entry.
    if (camera == nullptr || found == cameras_.end()) return false;
    cameras_.erase(found);
    return true;
}

void BlurCameraList::SetEnabled(bool enabled) {
    for (const auto& camera : cameras_) {
        if (camera) camera->setEnabled(enabled);
    }
}

std::vector<engine::Camera*> BlurCameraList::Present() const {
    std::vector<engine::Camera*> present;
    for (const auto& camera : cameras_) {
        if (camera) present.push_back(camera.get());
    }
    return present;
}

// Replaces the list without switching any camera; null entries are dropped.
void BlurCameraList::Assign(const std::vector<engine::Camera*>& cameras) {
    cameras_.clear();
    for (engine::Camera* camera : cameras) {
        if (camera != nullptr) cameras_.emplace_back(camera);
    }
}
