/*
 * Scales a widget once, at start, to cover the screen in the units of the tagged root, whose
 * manual width stands for the full screen width.
 */
#include "ui/widgets/ResizeToFullScreen.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/services/Screen.h"
#include "engine/widgets/UIRoot.h"

namespace {

constexpr const char* kRootTag = "Ngui";

}  // namespace

void ResizeToFullScreen::Start() {
    engine::Widget* w = widget ? widget.get() : gameObject()->GetComponent<engine::Widget>();
    if (w == nullptr) return;
    // Without the tagged root, a zero-sized widget or an empty screen there is nothing to fit.
    engine::GameObject* rootObject = engine::GameObject::FindWithTag(kRootTag);
    const engine::UIRoot* root = rootObject ? rootObject->GetComponent<engine::UIRoot>() : nullptr;
    const float sw = static_cast<float>(engine::Screen::width), sh = static_cast<float>(engine::Screen::height);
    if (root == nullptr || w->width <= 0 || w->height <= 0 || sw <= 0 || sh <= 0) return;
    const float W = static_cast<float>(root->manualWidth);
    // Taken before either size is overwritten, because both branches need the original ratio. The
    // check above keeps this division and those by the screen width from dividing by zero.
    const float r = static_cast<float>(w->height) / static_cast<float>(w->width);
    // A widget relatively taller than the screen is fitted by width, otherwise by height. On a
    // 1000 by 500 screen with manual width 800, a 100 by 200 widget becomes 800 by 1600, and a 400
    // by 100 one becomes 1600 by 400.
    if (r > sh / sw) {
        w->width = root->manualWidth;
        w->height = static_cast<int>(std::trunc(r * W));
    } else {
        w->height = static_cast<int>(std::trunc(sh * (W / sw)));
        w->width = static_cast<int>(std::trunc(static_cast<float>(w->height) / r));
    }
    w->MarkAsChanged();
}

engine::Component* ResizeToFullScreen::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<ResizeToFullScreen>();
    copy->setEnabled(enabled());
    copy->widget = widget;
    return copy;
}
