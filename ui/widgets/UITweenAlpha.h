#pragma once
#include "engine/canvas/CanvasGroup.h"
#include "engine/scene/Ref.h"
#include "engine/widgets/Tweener.h"

// A widget-kit tween that fades a canvas-kit subtree: it drives the alpha of the canvas group on
// its object (adding one on first use) instead of a widget's.
class UITweenAlpha : public engine::Tweener {
    ENGINE_COMPONENT_TYPE(UITweenAlpha)
public:
    float from = 1;
    float to = 1;
    engine::Ref<engine::CanvasGroup> mCg;
    bool mCached = false;

    float value();
    void setValue(float alpha);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    // The object's tween started from its current alpha towards `alpha`; with no duration it
    // lands there at once and is switched off.
    static UITweenAlpha* Begin(engine::GameObject& go, float duration, float alpha, float delay);

    Component* CloneOnto(engine::GameObject& target) const override;

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    engine::CanvasGroup* Group();
};
