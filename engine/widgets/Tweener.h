#pragma once
#include "engine/canvas/KitEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptBehaviour.h"

namespace engine {

// The base of the widget kit's tweens: it advances a factor from 0 to 1 over `duration` after
// `delay` (once, looping or back and forth), shapes it by `method` and hands it to `OnUpdate`.
// A tween that ends disables itself and raises `onFinished`.
class Tweener : public ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(Tweener)
public:
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
    enum class Style { Once, Loop, PingPong };

    Method method = Method::Linear;
    Style style = Style::Once;
    float duration = 1;
    float delay = 0;
    bool ignoreTimeScale = true;
    // This tween's own speed factor, over whichever clock it follows; 0 holds it where it is.
    float timeScale = 1;
    int tweenGroup = 0;
    KitEvent<> onFinished;
    // Raised when the tween starts to move, once its delay has passed.
    KitEvent<> onStarted;

    float tweenFactor() const { return factor_; }
    void setTweenFactor(float factor);
    // Positive while playing forward.
    float amountPerDelta() const;
    int direction() const { return amountPerDelta() < 0 ? -1 : 1; }

    void Sample(float factor, bool isFinished);
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Toggle();
    void ResetToBeginning();
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

    // The object's tween of that type (added when missing), reset and started.
    template <class T>
    static T* Begin(GameObject& object, float duration, float delay = 0);

    void Update() override;

protected:
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    void HandleDestroy() override {
        onFinished.RemoveAllListeners();
        onStarted.RemoveAllListeners();
    }

private:
    float Shape(float factor) const;
    float factor_ = 0;
    float sign_ = 1;
    float delayLeft_ = 0;
    bool started_ = false;
    bool playing_ = false;
};

template <class T>
T* Tweener::Begin(GameObject& object, float duration, float delay) {
    T* tween = object.GetComponent<T>();
    if (tween == nullptr) tween = object.AddComponent<T>();
    tween->started_ = false;
    tween->duration = duration;
    tween->delay = delay;
    tween->factor_ = 0;
    tween->sign_ = 1;
    tween->style = Style::Once;
    tween->setEnabled(true);
    return tween;
}

}  // namespace engine
