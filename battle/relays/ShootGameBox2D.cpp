#include "battle/relays/ShootGameBox2D.h"

void ShootGameBox2D::addCollisionMoreCallBack(int index, CompleteDelegate enter, CompleteDelegate exit, CompleteDelegate stay) {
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

void ShootGameBox2D::FixedUpdate() { Relay(updateCallFun2D, nullptr); }

void ShootGameBox2D::OnDestroy() {
    collisionEnterCallFun2D = collisionExitCallFun2D = collisionStayCallFun2D = nullptr;
    trigerEnterCallFun2D = trigerStayCallFun2D = trigerExitCallFun2D = updateCallFun2D = nullptr;
}

// Callbacks belong to the scripts that set them on this object; a copy starts without them.
engine::Component* ShootGameBox2D::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<ShootGameBox2D>();
    copy->modelIndex = modelIndex;
    return copy;
}
