/*
 * Passes physics events on to script callbacks, each event through its own callback member and
 * with the shared modelIndex as tag. Collision enter and stay go through relayContact, which adds
 * a contact point; the other events go straight through Relay. OnDestroy empties the callbacks.
 */
#include "battle/relays/ShootGameBox.h"

#include "battle/relays/RelayCall.h"

using relaycall::Relay;

namespace {

// A collision the physics reports without contacts passes the origin.
void relayContact(const ShootGameBox::CompleteDelegate& callback, const engine::Collision& collision, int modelIndex) {
    // Tested first, so an event without a callback never looks at the contacts.
    if (!callback) return;
    const engine::Vector3 p = collision.contacts.empty() ? engine::Vector3{} : collision.contacts.front().point;
    callback(collision.gameObject, modelIndex, p.x, p.y, p.z);
}

}  // namespace

// The order is enter, exit, stay. All three share one type, so swapped arguments compile without
// complaint.
void ShootGameBox::addCollisionMoreCallBack(int index, CompleteDelegate enter, CompleteDelegate exit, CompleteDelegate stay) {
    modelIndex = index;
    collisionEnterCallFun = std::move(enter);
    collisionExitCallFun = std::move(exit);
    collisionStayCallFun = std::move(stay);
}

void ShootGameBox::addTrigerMoreCallBack(int index, CompleteDelegateCommon enter, CompleteDelegateCommon exit,
                                         CompleteDelegateCommon stay) {
    // The same tag serves collisions, triggers and the physics step, so the latest call sets it
    // for all of them.
    modelIndex = index;
    trigerEnterCallFun = std::move(enter);
    trigerExitCallFun = std::move(exit);
    trigerStayCallFun = std::move(stay);
}

// The tag is -1 until a template or a script sets it.
void ShootGameBox::FixedUpdate() { Relay(updateCallFun, nullptr, modelIndex); }

// Emptying the functions releases whatever they captured, and an event that still arrives
// afterwards finds no callback.
void ShootGameBox::OnDestroy() {
    collisionEnterCallFun = collisionExitCallFun = collisionStayCallFun = nullptr;
    trigerEnterCallFun = trigerStayCallFun = trigerExitCallFun = updateCallFun = nullptr;
}

void ShootGameBox::OnCollisionEnter(const engine::Collision& collision) { relayContact(collisionEnterCallFun, collision, modelIndex); }

void ShootGameBox::OnCollisionStay(const engine::Collision& collision) { relayContact(collisionStayCallFun, collision, modelIndex); }

void ShootGameBox::OnCollisionExit(const engine::Collision& collision) {
    // An exit reports 0, 0, 0 as its point without looking at the contacts, so scripts cannot take
    // a position from it.
    Relay(collisionExitCallFun, collision.gameObject, modelIndex, 0.0f, 0.0f, 0.0f);
}

void ShootGameBox::OnTriggerEnter(engine::GameObject* other) { Relay(trigerEnterCallFun, other, modelIndex); }

void ShootGameBox::OnTriggerStay(engine::GameObject* other) { Relay(trigerStayCallFun, other, modelIndex); }

void ShootGameBox::OnTriggerExit(engine::GameObject* other) { Relay(trigerExitCallFun, other, modelIndex); }

// Callbacks belong to the scripts that set them on this object; a copy starts without them.
engine::Component* ShootGameBox::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<ShootGameBox>();
    copy->modelIndex = modelIndex;
    return copy;
}
