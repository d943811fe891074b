#pragma once
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/scene/Ref.h"

// The 3D cameras a screen blur switches off while its frozen frame shows, and the rules for
// adding one while the blur is off, pending or done.
class BlurCameraList {
public:
    // False for a camera already listed or none. A listed camera is switched on when the blur
    // is off, and off when the blur has already happened.
    bool Add(engine::Camera* camera, bool blurEnabled, bool blurPending);
    // False when not listed; the camera keeps its state.
    bool Remove(engine::Camera* camera);
    // Every listed camera that still exists.
    void SetEnabled(bool enabled);

    std::vector<engine::Camera*> Present() const;
    void Assign(const std::vector<engine::Camera*>& cameras);

private:
    std::vector<engine::Ref<engine::Camera>> cameras_;
};
