/*
 * Lets other scripts receive the physics events of an object without deriving a behaviour of their
 * own. A script stores delegates through the setters, the engine calls the overrides, and these
 * pass the matching delegate on with modelIndex. The tag is read when the event fires, not when
 * the delegate is stored.
 */
#pragma once
#include <functional>

#include "engine/physics/PhysicsEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptBehaviour.h"

// The 2D relay: the seven events of the 2D physics, each with the other object (none for the
// physics step) and the tag `modelIndex`; no contact point is passed.
class ShootGameBox2D : public engine::ScriptBehaviour, public engine::PhysicsEventListener {
    ENGINE_COMPONENT_TYPE(ShootGameBox2D)
public:
    using CompleteDelegate = std::function<void(engine::GameObject*, int)>;

    // Each slot holds a single delegate: in spite of the "add" in the setters' names, a second
    // call replaces the first delegate instead of joining it.
    CompleteDelegate collisionEnterCallFun2D;
    CompleteDelegate collisionExitCallFun2D;
    CompleteDelegate collisionStayCallFun2D;
    CompleteDelegate trigerEnterCallFun2D;
    CompleteDelegate trigerStayCallFun2D;
    CompleteDelegate trigerExitCallFun2D;
    CompleteDelegate updateCallFun2D;
    // Stays -1 until a "More" setter or a direct write changes it; the setters for a single event
    // leave it as it is.
    int modelIndex = -1;

    void addUpdateCallBack(CompleteDelegate callback) { updateCallFun2D = std::move(callback); }
    // The order is enter, exit, stay, and the three share one type, so swapped arguments still
    // compile.
    void addCollisionMoreCallBack(int index, CompleteDelegate enter, CompleteDelegate exit, CompleteDelegate stay);
    void addCollisionEnterCallBack(CompleteDelegate callback) { collisionEnterCallFun2D = std::move(callback); }
    void addCollisionExitCallBack(CompleteDelegate callback) { collisionExitCallFun2D = std::move(callback); }
    void addCollisionStayCallBack(CompleteDelegate callback) { collisionStayCallFun2D = std::move(callback); }
    void addTrigerMoreCallBack(int index, CompleteDelegate enter, CompleteDelegate exit, CompleteDelegate stay);
    void addTrigerEnterCallBack(CompleteDelegate callback) { trigerEnterCallFun2D = std::move(callback); }
    void addTrigerStayCallBack(CompleteDelegate callback) { trigerStayCallFun2D = std::move(callback); }
    void addTrigerExitCallBack(CompleteDelegate callback) { trigerExitCallFun2D = std::move(callback); }

    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::GameObject* other) override;
    void OnTriggerStay2D(engine::GameObject* other) override;
    void OnTriggerExit2D(engine::GameObject* other) override;

    engine::Component* CloneOnto(engine::GameObject& target) const override;
};
