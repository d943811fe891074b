#pragma once
#include <memory>
#include <string>

#include "engine/html/HtmlDevice.h"
#include "engine/math/Color.h"

namespace engine {

// The layout engine's process-wide settings: the registered device and how links react to
// touches (the colour under a finger, the factor a pressed link's colour is scaled by, and the
// message a touched link sends to the host's object).
class HtmlEngine {
public:
    static void SetDevice(std::shared_ptr<HtmlDevice> device) { device_ = std::move(device); }
    static const std::shared_ptr<HtmlDevice>& device() { return device_; }
    // The device's release: every font and image it keeps goes. The device stays registered.
    static void Release() {
        if (device_) device_->Release();
    }

    inline static Color linkHoverColor{1, 1, 1, 1};
    inline static float linkPressedFactor = 1;
    inline static std::string linkFunctionName;

    // Back to a fresh process: no device, default link settings.
    static void ResetForTests() {
        device_.reset();
        linkHoverColor = {1, 1, 1, 1};
        linkPressedFactor = 1;
        linkFunctionName.clear();
    }

private:
    inline static std::shared_ptr<HtmlDevice> device_;
};

}  // namespace engine
