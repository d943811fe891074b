#pragma once
#include <functional>

#include "engine/physics/PhysicsEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptBehaviour.h"

// Hands the 3D collisions and triggers of its object, and every physics step, to the scripts of a
// mini-game, each with the tag `modelIndex` the scripts chose. An empty callback switches that
// event off.
class ShootGameBox : public engine::ScriptBehaviour, public engine::PhysicsEventListener {
    ENGINE_COMPONENT_TYPE(ShootGameBox)
public:
    // The other object, the tag, and the point of the collision's first contact.
    using CompleteDelegate = std::function<void(engine::GameObject*, int, float, float, float)>;
    // The other object (none for the physics step) and the tag.
    using CompleteDelegateCommon = std::function<void(engine::GameObject*, int)>;

    CompleteDelegate collisionEnterCallFun;
    CompleteDelegate collisionExitCallFun;
    CompleteDelegate collisionStayCallFun;
    CompleteDelegateCommon trigerEnterCallFun;
    CompleteDelegateCommon trigerStayCallFun;
    CompleteDelegateCommon trigerExitCallFun;
    CompleteDelegateCommon updateCallFun;
    int modelIndex = -1;

    void addUpdateCallBack(CompleteDelegateCommon callback) { updateCallFun = std::move(callback); }
    void addCollisionMoreCallBack(int index, CompleteDelegate enter, CompleteDelegate exit, CompleteDelegate stay);
    void addCollisionEnterCallBack(CompleteDelegate callback) { collisionEnterCallFun = std::move(callback); }
    void addCollisionExitCallBack(CompleteDelegate callback) { collisionExitCallFun = std::move(callback); }
    void addCollisionStayCallBack(CompleteDelegate callback) { collisionStayCallFun = std::move(callback); }
    void addTrigerMoreCallBack(int index, CompleteDelegateCommon enter, CompleteDelegateCommon exit, CompleteDelegateCommon stay);
    void addTrigerEnterCallBack(CompleteDelegateCommon callback) { trigerEnterCallFun = std::move(callback); }
    void addTrigerStayCallBack(CompleteDelegateCommon callback) { trigerStayCallFun = std::move(callback); }
    void addTrigerExitCallBack(CompleteDelegateCommon callback) { trigerExitCallFun = std::move(callback); }

    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::GameObject* other) override;
    void OnTriggerStay(engine::GameObject* other) override;
    void OnTriggerExit(engine::GameObject* other) override;

    engine::Component* CloneOnto(engine::GameObject& target) const override;
};
