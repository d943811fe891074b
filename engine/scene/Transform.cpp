/*
 * Links transforms into a tree and computes world values on demand by walking up the parents. No
 * world value is stored, so a change to a parent shows in its descendants at the next read.
 * parent_ and the parent's children_ mirror each other, and code that changes one must change the
 * other. Positions go through the virtual localPosition and setLocalPosition, so a subclass can
 * derive them from its layout, while rotation and scale are read straight from the fields.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/services/Check.h"
#include "engine/services/Debug.h"

namespace engine {
namespace {
// A world scale of 6 under a parent scale of 2 gives 3 locally; under 0 there is no answer, so 6
// is kept.
float divideOrKeep(float value, float by) { return by != 0 ? value / by : value; }
}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make the walks up the parents, such as root() and rotation(), run forever.
    if (newParent != nullptr && (newParent == this || newParent->IsChildOf(this))) {
        Debug::LogError("SetParent: an object cannot become a child of itself or of its own descendant");
        return;
    }
    if (newParent != nullptr && newParent->gameObject()->isTemplate() != gameObject()->isTemplate()) {
        Debug::LogError("SetParent: a template object and a scene object cannot be parent and child");
        return;
    }
    // These four values depend on the old parent chain, so they are read before detaching.
    const bool wasActive = gameObject()->activeInHierarchy();
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    DetachFromParent();
    parent_ = newParent;
    if (newParent != nullptr) newParent->children_.push_back(this);

    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
        localScale_ = {divideOrKeep(worldScale.x, parentScale.x), divideOrKeep(worldScale.y, parentScale.y),
                       divideOrKeep(worldScale.z, parentScale.z)};
    }
    const bool nowActive = gameObject()->activeInHierarchy();
    // Sent last, once the links and local values are final, because the notification can lead to
    // script callbacks that read the tree.
    if (wasActive != nowActive) gameObject()->NotifyActiveInHierarchy(nowActive);
}

Transform* Transform::root() {
    Transform* node = this;
    while (node->parent_ != nullptr) node = node->parent_;
    return node;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (node != nullptr && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        // For "Arm/Hand" the first round looks for a child "Arm" and leaves "Hand", which the
        // second round looks for below it.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const auto match = std::find_if(node->children_.begin(), node->children_.end(),
                                        [step](const Transform* child) { return child->name() == step; });
        // There is no backtracking: when siblings share a name, only the first one's children are
        // searched.
        node = match == node->children_.end() ? nullptr : *match;
    }
    // An empty path leaves node at this, which is reported as not found.
    return const_cast<Transform*>(node == this ? nullptr : node);
}

// A transform counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* node = this; node != nullptr; node = node->parent_) {
        if (node == ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    const auto at = std::find(siblings.begin(), siblings.end(), this);
    if (!VQR_CHECK(at != siblings.end())) return;
    siblings.erase(at);
    // The index applies to the list without this transform: in A, B, C, moving A to 1 gives B, A,
    // C.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The size still counts this transform, so with three siblings 3 is passed and clamped to 2,
    // the end after removal.
    if (parent_ != nullptr) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition()) : localPosition();
}

void Transform::setPosition(const Vector3& worldPosition) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const Quaternion& worldRotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left; quaternion
    // products do not commute.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * worldRotation : worldRotation;
}

// A product per axis that ignores rotation, so it is only approximate below a rotated parent with
// uneven scale.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition(), localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

// Scale, rotate and move into each parent in turn: the same point as the composed matrix gives,
// without building a matrix per level (world positions are read often per frame).
Vector3 Transform::TransformPoint(const Vector3& point) const {
    const Vector3 inParent = localPosition() + localRotation_ * Vector3::Scale(localScale_, point);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - position();
    // A target at this very position gives no direction, and the rotation is kept.
    if (direction.sqrMagnitude() == 0) return;
    setRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::DestroyNow() {
    Debug::LogError("Destroying a transform is not allowed; destroy its game object instead");
}

void Transform::DetachFromParent() {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

// Takes over the other transform's place in the tree. Its children are pointed here, and the
// parent's entry is replaced in its slot, so the sibling order holds. The other transform ends
// with no parent and no children.
void Transform::AdoptStateOf(Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    parent_ = other.parent_;
    children_ = std::move(other.children_);
    other.children_.clear();
    for (Transform* child : children_) child->parent_ = this;
    if (parent_ != nullptr) std::replace(parent_->children_.begin(), parent_->children_.end(), &other, this);
    other.parent_ = nullptr;
}

}  // namespace engine
