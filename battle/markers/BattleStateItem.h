#pragma once
#include "engine/camera/Camera.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/ScriptBehaviour.h"
#include "engine/scene/Transform.h"

// A UI marker pinned over a battle actor. It moves only when the actor or the battle camera has
// moved by more than 0.0001 on an axis since it was last placed.
class BattleStateItem : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(BattleStateItem)
public:
    static constexpr float kStill = 0.0001f;

    engine::Vector3 mLastPos;
    engine::Vector3 mPos;
    engine::Vector3 mScreenPos;
    engine::Vector3 mBtCameraPos;
    engine::Ref<engine::Transform> m_actorTR;
    engine::Ref<engine::Camera> m_battleCamera;
    engine::Ref<engine::Camera> m_nguiCamera;
    // Height of the marker above the actor's origin, in world units.
    float m_height = 1.3f;

    void LateUpdate() override;
    Component* CloneOnto(engine::GameObject& target) const override;
};
