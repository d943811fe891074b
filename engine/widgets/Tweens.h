/*
 * Gives the base tween concrete targets: position, scale, opacity and colour. On each step the
 * base calls OnUpdate with a shaped factor, which is mixed between from and to and written through
 * setValue. The finished flag is ignored, as the base does the stopping.
 */
#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/widgets/Tweener.h"

namespace engine {

// Moves its object's local (or world) position.
class TweenPosition : public Tweener {
    ENGINE_COMPONENT_TYPE(TweenPosition)
public:
    Vector3 from;
    Vector3 to;
    // Picks the space for both reading and writing. Changing it does not convert from and to,
    // which are then taken as points of the other space.
    bool worldSpace = false;
    Vector3 value() const;
    void setValue(const Vector3& v);
    // Captures the present state as one end and leaves the other alone; the factor does not move.
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    static TweenPosition* Begin(GameObject& object, float duration, const Vector3& position, bool worldSpace = false);

protected:
    // A factor of 0.25 between 0 and 10 gives 2.5.
    void OnUpdate(float factor, bool) override { setValue(from * (1 - factor) + to * factor); }
};

// Scales its object.
class TweenScale : public Tweener {
    ENGINE_COMPONENT_TYPE(TweenScale)
public:
    // Both ends default to one, so a tween left unset holds the object at scale 1, not 0.
    Vector3 from{1, 1, 1};
    Vector3 to{1, 1, 1};
    Vector3 value() const;
    void setValue(const Vector3& v);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    static TweenScale* Begin(GameObject& object, float duration, const Vector3& scale);

protected:
    void OnUpdate(float factor, bool) override { setValue(from * (1 - factor) + to * factor); }
};

// Fades the widget (or panel) on its object.
class TweenAlpha : public Tweener {
    ENGINE_COMPONENT_TYPE(TweenAlpha)
public:
    float from = 1;
    float to = 1;
    float value() const;
    void setValue(float v);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    static TweenAlpha* Begin(GameObject& object, float duration, float alpha);

protected:
    void OnUpdate(float factor, bool) override { setValue(from + (to - from) * factor); }
};

// Tints the widget on its object.
class TweenColor : public Tweener {
    ENGINE_COMPONENT_TYPE(TweenColor)
public:
    Color from{1, 1, 1, 1};
    Color to{1, 1, 1, 1};
    Color value() const;
    void setValue(const Color& v);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    static TweenColor* Begin(GameObject& object, float duration, const Color& color);

protected:
    void OnUpdate(float factor, bool) override { setValue(from * (1 - factor) + to * factor); }
};

}  // namespace engine
