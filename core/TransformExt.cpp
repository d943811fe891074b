/*
 * Holds the transform helpers that need more than one engine call. They keep no state and expect a
 * valid transform.
 */
#include "core/TransformExt.h"

using engine::Quaternion;
using engine::Vector3;

TransformExt::Component* TransformExt::ComponentByName(Transform* t, std::string_view path, std::string_view typeName) {
    Transform* node = NodeByName(t, path);
    return node ? node->gameObject()->GetComponent(typeName) : nullptr;
}

// The position is a local copy, so the new coordinate reaches the transform only through the
// setter.
void TransformExt::X(Transform* t, float value) {
    Vector3 position = t->localPosition();
    position.x = value;
    t->setLocalPosition(position);
}

void TransformExt::Y(Transform* t, float value) {
    Vector3 position = t->localPosition();
    position.y = value;
    t->setLocalPosition(position);
}

void TransformExt::Z(Transform* t, float value) {
    Vector3 position = t->localPosition();
    position.z = value;
    t->setLocalPosition(position);
}

TransformExt::GameObject* TransformExt::GetChild(Transform* t, int index) {
    Transform* child = t->GetChild(index);
    return child ? child->gameObject() : nullptr;
}

void TransformExt::LookAt(Transform* t, float x, float y, float z) {
    const Vector3 direction{x, y, z};
    // A zero vector points nowhere, so no rotation can be derived from it.
    if (direction.sqrMagnitude() == 0) return;
    t->setLocalRotation(Quaternion::LookRotation(direction, Vector3::up()));
}

void TransformExt::DrawLine(Transform* t, float x1, float y1, float z1, float x2, float y2, float z2, float rate) {
    const Vector3 from{x1, y1, z1};
    const Vector3 to{x2, y2, z2};
    t->setLocalPosition(from);
    t->LookAt(to, Vector3::up());
    // The length goes into z: from (0, 0, 0) to (0, 3, 4) is 5, which a rate of 2 makes 10. Any
    // earlier x and y scale is replaced by 1.
    t->setLocalScale({1, 1, Vector3::Distance(from, to) * rate});
}
