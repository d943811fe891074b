/*
 * Feeds the events of the engine to the callbacks that scripts have stored on this component. Each
 * handler picks the slot for its event and gives it to Relay along with the other object and the
 * current modelIndex. The two "More" setters fill three slots and the tag at once, and OnDestroy
 * empties the slots.
 */
#include "battle/relays/ShootGameBox2D.h"

#include "battle/relays/RelayCall.h"

using relaycall::Relay;

void ShootGameBox2D::addCollisionMoreCallBack(int index, CompleteDelegate enter, CompleteDelegate exit, CompleteDelegate stay) {
    // There is one tag for the whole component, so the last call wins: index 3 here and then 5 in
    // addTrigerMoreCallBack makes collisions report 5 as well.
    modelIndex = index;
    collisionEnterCallFun2D = std::move(enter);
    collisionExitCallFun2D = std::move(exit);
    collisionStayCallFun2D = std::move(stay);
}

void ShootGameBox2D::addTrigerMoreCallBack(int index, CompleteDelegate enter, CompleteDelegate exit, CompleteDelegate stay) {
    modelIndex = index;
    trigerEnterCallFun2D = std::move(enter);
    trigerExitCallFun2D = std::move(exit);
    trigerStayCallFun2D = std::move(stay);
}

void ShootGameBox2D::FixedUpdate() { Relay(updateCallFun2D, nullptr, modelIndex); }

// Dropping the delegates also frees whatever they captured, so nothing of the scripts is held
// through this component afterwards.
void ShootGameBox2D::OnDestroy() {
    collisionEnterCallFun2D = collisionExitCallFun2D = collisionStayCallFun2D = nullptr;
    trigerEnterCallFun2D = trigerStayCallFun2D = trigerExitCallFun2D = updateCallFun2D = nullptr;
}

void ShootGameBox2D::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Relay(collisionEnterCallFun2D, collision.gameObject, modelIndex);
}

void ShootGameBox2D::OnCollisionStay2D(const engine::Collision2D& collision) {
    Relay(collisionStayCallFun2D, collision.gameObject, modelIndex);
}

void ShootGameBox2D::OnCollisionExit2D(const engine::Collision2D& collision) {
    Relay(collisionExitCallFun2D, collision.gameObject, modelIndex);
}

void ShootGameBox2D::OnTriggerEnter2D(engine::GameObject* other) { Relay(trigerEnterCallFun2D, other, modelIndex); }

void ShootGameBox2D::OnTriggerStay2D(engine::GameObject* other) { Relay(trigerStayCallFun2D, other, modelIndex); }

void ShootGameBox2D::OnTriggerExit2D(engine::GameObject* other) { Relay(trigerExitCallFun2D, other, modelIndex); }

// Callbacks belong to the scripts that set them on this object; a copy starts without them.
engine::Component* ShootGameBox2D::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<ShootGameBox2D>();
    copy->modelIndex = modelIndex;
    return copy;
}
