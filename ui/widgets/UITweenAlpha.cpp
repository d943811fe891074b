/*
 * Fades a canvas group by interpolating its alpha between two stored ends, finding or adding the
 * group on demand through one cached lookup.
 */
#include "ui/widgets/UITweenAlpha.h"

#include <algorithm>

engine::CanvasGroup* UITweenAlpha::Group() {
    // A group destroyed since it was found is looked up (or added) again.
    if (!mCached || !mCg) {
        engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>();
        if (group == nullptr) group = gameObject()->AddComponent<engine::CanvasGroup>();
        mCg = group;
        mCached = true;
    }
    return mCg.get();
}

float UITweenAlpha::value() {
    engine::CanvasGroup* group = Group();
    return group ? group->alpha : 1;
}

void UITweenAlpha::setValue(float alpha) {
    if (engine::CanvasGroup* group = Group()) group->alpha = alpha;
}

// Clamping keeps the alpha between the two ends even if the factor overshoots: from 1 to 0.2, a
// factor of 0.5 gives 0.6 and 1.2 gives 0.2.
void UITweenAlpha::OnUpdate(float factor, bool) { setValue(from + (to - from) * std::clamp(factor, 0.0f, 1.0f)); }

UITweenAlpha* UITweenAlpha::Begin(engine::GameObject& go, float duration, float alpha, float delay) {
    auto* tween = engine::Tweener::Begin<UITweenAlpha>(go, duration, delay);
    // Reading the value may add the canvas group, so the fade starts from that group's present
    // alpha.
    tween->from = tween->value();
    tween->to = alpha;
    if (duration <= 0) {
        tween->Sample(1, true);
        tween->setEnabled(false);
    }
    return tween;
}

engine::Component* UITweenAlpha::CloneOnto(engine::GameObject& target) const {
    // The cached group is left out of the copy, so the new tween looks up the group on its own
    // object instead of driving the source's.
    auto* copy = target.AddComponent<UITweenAlpha>();
    copy->setEnabled(enabled());
    copy->method = method;
    copy->style = style;
    copy->duration = duration;
    copy->delay = delay;
    copy->ignoreTimeScale = ignoreTimeScale;
    copy->timeScale = timeScale;
    copy->tweenGroup = tweenGroup;
    copy->from = from;
    copy->to = to;
    return copy;
}
