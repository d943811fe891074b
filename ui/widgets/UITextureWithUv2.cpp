/*
 * Stores one four-component vector and a switch for it, marks the widget changed when a setter
 * alters them, and appends the vector for each vertex when the second channel is filled.
 */
#include "ui/widgets/UITextureWithUv2.h"

#include "engine/scene/GameObject.h"

void UITextureWithUv2::setHasUv2(bool on) {
    if (mHasUv2 == on) return;
    mHasUv2 = on;
    MarkAsChanged();
}

void UITextureWithUv2::Set(float& component, float value) {
    component = value;
    MarkAsChanged();
}

// Appending leaves entries already in uvs2 untouched.
void UITextureWithUv2::OnFillUv2(const std::vector<engine::Vector3>& verts, std::vector<engine::Vector4>& uvs2) {
    if (!mainTexture() || !mHasUv2) return;
    uvs2.insert(uvs2.end(), verts.size(), uv2);
}

engine::Component* UITextureWithUv2::CloneOnto(engine::GameObject& target) const {
    auto* copy = target.AddComponent<UITextureWithUv2>();
    CopyWidgetTo(*copy);
    copy->setMainTexture(mainTexture());
    copy->uvRect = uvRect;
    copy->mHasUv2 = mHasUv2;
    copy->uv2 = uv2;
    return copy;
}
