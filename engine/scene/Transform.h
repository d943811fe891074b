#pragma once
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// Position, rotation and scale of an object relative to its parent, and the hierarchy itself.
class Transform : public Component {
    ENGINE_COMPONENT_TYPE(Transform)
public:
    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, as scripts expect when they move an object under another.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    // Null when the index is out of range.
    Transform* GetChild(int index) const;
    // The descendant at a slash-separated path of child names ("a/b"), inactive ones included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void setLocalPosition(const Vector3& position) { localPosition_ = position; }
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& rotation) { localRotation_ = rotation; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(const Vector3& degrees) { localRotation_ = Quaternion::Euler(degrees); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(const Vector3& scale) { localScale_ = scale; }

    Vector3 position() const;
    void setPosition(const Vector3& position);
    Quaternion rotation() const;
    void setRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vector3& degrees) { setRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }

    // Turns the forward axis towards a world point.
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());

protected:
    void DestroyNow() override;
    // Takes over another transform's pose and place in the hierarchy (used when promoting).
    void AdoptStateOf(Transform& other);

private:
    friend class GameObject;
    void DetachFromParent();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
