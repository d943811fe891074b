/*
 * Connects each tween to the property it drives, through a getter and a setter. The Begin
 * functions share one order: the base restarts the tween, the current value becomes the start, the
 * argument becomes the end, and a tween without duration is finished on the spot. A tween already
 * on the object is reused, so a new call takes over from wherever the property is now.
 */
#include "engine/widgets/Tweens.h"

#include "engine/scene/Transform.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Widget.h"

namespace engine {
namespace {

// A tween of no duration lands on its end value at once.
template <class T>
T* finishIfInstant(T* tween, float duration) {
    // This does not pass through Update, so neither onStarted nor onFinished is raised.
    if (duration <= 0) {
        tween->Sample(1, true);
        tween->setEnabled(false);
    }
    return tween;
}

}  // namespace

Vector3 TweenPosition::value() const { return worldSpace ? transform()->position() : transform()->localPosition(); }

void TweenPosition::setValue(const Vector3& v) {
    if (worldSpace) transform()->setPosition(v);
    else transform()->setLocalPosition(v);
}

TweenPosition* TweenPosition::Begin(GameObject& object, float duration, const Vector3& position, bool worldSpace) {
    auto* tween = Tweener::Begin<TweenPosition>(object, duration);
    // Set before value() is called, which reads the world or local position by this flag.
    tween->worldSpace = worldSpace;
    tween->from = tween->value();
    tween->to = position;
    return finishIfInstant(tween, duration);
}

Vector3 TweenScale::value() const { return transform()->localScale(); }
void TweenScale::setValue(const Vector3& v) { transform()->setLocalScale(v); }

TweenScale* TweenScale::Begin(GameObject& object, float duration, const Vector3& scale) {
    auto* tween = Tweener::Begin<TweenScale>(object, duration);
    tween->from = tween->value();
    tween->to = scale;
    return finishIfInstant(tween, duration);
}

// A widget takes precedence over a panel on the same object. With neither, the value reads as 1
// and setValue does nothing.
float TweenAlpha::value() const {
    if (const Widget* widget = gameObject()->GetComponent<Widget>()) return widget->alpha();
    if (const Panel* panel = gameObject()->GetComponent<Panel>()) return panel->alpha;
    return 1;
}

void TweenAlpha::setValue(float v) {
    if (Widget* widget = gameObject()->GetComponent<Widget>()) {
        widget->setAlpha(v);
        widget->MarkAsChanged();
    } else if (Panel* panel = gameObject()->GetComponent<Panel>()) {
        panel->alpha = v;
    }
}

TweenAlpha* TweenAlpha::Begin(GameObject& object, float duration, float alpha) {
    auto* tween = Tweener::Begin<TweenAlpha>(object, duration);
    tween->from = tween->value();
    tween->to = alpha;
    return finishIfInstant(tween, duration);
}

// Without a widget the colour reads as white, and setValue has no effect.
Color TweenColor::value() const {
    const Widget* widget = gameObject()->GetComponent<Widget>();
    return widget ? widget->color : Color{1, 1, 1, 1};
}

void TweenColor::setValue(const Color& v) {
    if (Widget* widget = gameObject()->GetComponent<Widget>()) {
        widget->color = v;
        widget->MarkAsChanged();
    }
}

TweenColor* TweenColor::Begin(GameObject& object, float duration, const Color& color) {
    auto* tween = Tweener::Begin<TweenColor>(object, duration);
    tween->from = tween->value();
    tween->to = color;
    return finishIfInstant(tween, duration);
}

}  // namespace engine
