/*
 * Works out how many UI units the screen's height stands for and scales the root's transform to
 * match. The scale is recomputed on every update, so a resized screen or changed setting takes
 * effect without a call.
 */
#include "engine/widgets/UIRoot.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/Screen.h"

namespace engine {

int UIRoot::activeHeight() const {
    const float sw = static_cast<float>(std::max(Screen::width, 1));
    const float sh = static_cast<float>(std::max(Screen::height, 1));
    // The clamp needs minimumHeight to be no larger than maximumHeight.
    if (scalingStyle == Scaling::Flexible) return std::clamp(Screen::height, minimumHeight, maximumHeight);
    const float screenAspect = sw / sh;
    const float manualAspect = static_cast<float>(manualWidth) / static_cast<float>(manualHeight);
    if (fitWidth && fitHeight) {
        // A screen narrower than the design gains height so the full width fits: 1280x720 on a
        // 1024x768 screen gives 1280 / 1.333 = 960. A wider one keeps 720.
        return screenAspect < manualAspect ? static_cast<int>(std::lround(manualWidth / screenAspect)) : manualHeight;
    }
    if (fitWidth) return static_cast<int>(std::lround(manualWidth / screenAspect));
    return manualHeight;
}

float UIRoot::pixelSizeAdjustment() const {
    return static_cast<float>(activeHeight()) / static_cast<float>(std::max(Screen::height, 1));
}

void UIRoot::UpdateScale() {
    const float s = 2.0f / static_cast<float>(std::max(activeHeight(), 1));
    transform()->setLocalScale({s, s, s});
}

Component* UIRoot::CloneOnto(GameObject& target) const {
    auto* copy = target.AddComponent<UIRoot>();
    copy->scalingStyle = scalingStyle;
    copy->manualWidth = manualWidth;
    copy->manualHeight = manualHeight;
    copy->minimumHeight = minimumHeight;
    copy->maximumHeight = maximumHeight;
    copy->fitWidth = fitWidth;
    copy->fitHeight = fitHeight;
    copy->setEnabled(enabled());
    return copy;
}

}  // namespace engine
