#pragma once
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/widgets/Tweens.h"
#include "ui/widgets/UITweenAlpha.h"

// A floating battle value (damage, healing): position tweens and a fade that start over an actor
// and float away at a speed the scripts set.
class BattleValueItem : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(BattleValueItem)
public:
    // Tweens with a delay of this or more never count as the first.
    static constexpr float kNoDelay = 100;

    engine::Ref<engine::Text> mText;
    engine::Ref<engine::Image> mImage;
    engine::Vector3 mPos;
    engine::Vector3 mScreenPos;
    engine::Ref<engine::Transform> m_actorTR;
    engine::Ref<engine::Camera> m_battleCamera;
    engine::Ref<engine::Camera> m_nguiCamera;
    // Vertical offset in the parent's local units.
    float m_height = 20;
    // Height above the actor's origin, in world units.
    float m_HP_Height = 1.3f;
    float m_offset_x = 0;
    std::vector<engine::Ref<engine::TweenPosition>> m_tweenList;
    engine::Ref<UITweenAlpha> m_uiTweenAlpha;
    engine::Ref<engine::Tweener> m_minDelayTween;

    // Collects the tweens and hooks the placement to the one that starts first; without one that
    // starts within kNoDelay seconds the item keeps its place.
    void InitTweens();
    void UpdateSpeed(float spd);
    // The y the item would take for these heights; its current y without actor or cameras.
    float PreGetY(float height, float hp_height) const;
    void StartTween();

    void OnDestroy() override;
    Component* CloneOnto(engine::GameObject& target) const override;

private:
    void OnStartTween();
    // The actor's point raised by `raise`, in the local space of the item's parent.
    bool LocalPoint(float raise, engine::Vector3& out) const;
};
