/*
 * Builds, clears and switches parts of the scene tree for scripts, and assembles lip-sync data.
 * The functions keep no state of their own: they act on the objects passed in. Most tree helpers
 * quietly ignore an absent object, whereas copying an absent template or adding a viseme to an
 * absent component throws. The lip-sync functions return shared pointers, so a caller can go on
 * filling in an expression that is already in the component's list.
 */
#include "ui/UGUITools.h"

#include <stdexcept>
#include <vector>

#include "engine/animation/LipSync.h"
#include "engine/canvas/LayoutRebuilder.h"
#include "engine/canvas/MaskableGraphic.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/services/Application.h"
#include "engine/templates/Instantiate.h"

using engine::GameObject;

namespace {

// Resets the pose relative to the parent, so it has to run after the object is attached.
void settle(GameObject& child) {
    engine::Transform& pose = *child.transform();
    pose.setLocalPosition({0, 0, 0});
    pose.setLocalRotation(engine::Quaternion::identity());
    pose.setLocalScale({1, 1, 1});
}

}  // namespace

GameObject* UGUITools::AddChild(GameObject* parent, const GameObject* original, int index, int layer) {
    if (original == nullptr || original->IsDestroyed()) throw std::invalid_argument("AddChild: the template is absent");
    // A destroyed parent counts as none: the copy goes to the scene root, and both layer and index
    // are ignored.
    const bool hasParent = parent != nullptr && !parent->IsDestroyed();
    GameObject* copy = engine::Instantiate(*original, hasParent ? parent->transform() : nullptr);
    if (copy == nullptr) return nullptr;
    copy->setName(original->name());
    if (hasParent) {
        if (layer == -1) copy->setLayer(parent->layer());
        else if (layer >= 0 && layer <= 31) copy->setLayer(layer);
        if (index >= 0) copy->transform()->SetSiblingIndex(index);
    }
    settle(*copy);
    // Activation comes last, so a copy that arrives inactive has its name, layer and pose before
    // it goes live.
    copy->SetActive(true);
    return copy;
}

GameObject* UGUITools::AddChild(GameObject* parent, const std::string& name, bool) {
    GameObject* child = GameObject::Create(name);
    // Without a live parent the new object stays at the root with the pose and layer it was
    // created with.
    if (parent != nullptr && !parent->IsDestroyed()) {
        child->transform()->SetParent(parent->transform(), false);
        settle(*child);
        child->setLayer(parent->layer());
    }
    return child;
}

void UGUITools::DestroyChildren(engine::Transform* transform) {
    if (transform == nullptr || transform->IsDestroyed()) return;
    // Destruction is deferred, so detaching is what lowers childCount; without it the loop would
    // never end.
    while (transform->childCount() > 0) {
        engine::Transform* child = transform->GetChild(0);
        child->SetParent(nullptr);
        engine::Object::Destroy(child->gameObject());
    }
}

// The game always runs here, so destruction waits for the end of the frame as outside the editor.
void UGUITools::DestroyImmediate(engine::Object* object) {
    if (object == nullptr || object->IsDestroyed()) return;
    engine::Object::Destroy(object);
}

void UGUITools::ForceRebuildLayoutImmediate(GameObject* object) {
    if (object == nullptr || object->IsDestroyed()) return;
    // Objects whose transform is not a RectTransform are left alone.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(object->transform())) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void UGUITools::ApplyChildrenMask2D(GameObject* object) {
    if (object == nullptr) return;
    for (auto* graphic : object->GetComponentsInChildren<engine::MaskableGraphic>(true)) graphic->setMaskable2D(true);
}

void UGUITools::CancelChildrenMask2D(GameObject* object) {
    if (object == nullptr) return;
    for (auto* graphic : object->GetComponentsInChildren<engine::MaskableGraphic>(true)) graphic->setMaskable2D(false);
}

// Sets only the enabled flag of the raycasters; the objects stay as active as they were. Inactive
// ones are included, so a canvas shown later already has the setting.
void UGUITools::ToggleGraphicRaycaster(GameObject* object, bool on) {
    if (object == nullptr) return;
    for (auto* raycaster : object->GetComponentsInChildren<engine::GraphicRaycaster>(true)) raycaster->setEnabled(on);
}

UGUITools::Expression UGUITools::CreateLipSyncVisemeNotFirst(engine::LipSync* lipSync, Controller first, float triggerTime) {
    if (lipSync == nullptr || lipSync->IsDestroyed()) throw std::invalid_argument("lip-sync viseme: the lip-sync component is absent");
    auto expression = std::make_shared<engine::LipSyncExpression>();
    // The size is read before the append, so the number is the expression's own position: with 3
    // visemes present the new one is "ani_3" at index 3.
    expression->name = "ani_" + std::to_string(lipSync->visemes.size());
    expression->firstComponent = std::move(first);
    expression->triggerTime = triggerTime;
    expression->inspectorFoldout = true;
    // The list and the caller share one expression, so later edits through the returned pointer
    // show in the component.
    lipSync->visemes.push_back(expression);
    return expression;
}

// The expression starts without a first controller; the caller can set one through the returned
// pointer.
UGUITools::Expression UGUITools::AddNewLipSyncViseme(engine::LipSync* lipSync, float triggerTime) {
    return CreateLipSyncVisemeNotFirst(lipSync, nullptr, triggerTime);
}

int UGUITools::GetBlendShapeIndex(const engine::SkinnedMeshRenderer* renderer, const std::string& name) {
    // The mesh is tested before its shape count is read, so a renderer without a mesh gives -1
    // instead of a null access.
    if (renderer == nullptr || !renderer->sharedMesh || renderer->sharedMesh->blendShapeCount() == 0) return -1;
    return renderer->sharedMesh->GetBlendShapeIndex(name);
}

// Works on its own copy of the list: the caller must store the returned vector for the addition to
// take effect.
std::vector<UGUITools::Expression> UGUITools::LipSyncSetViseme(std::vector<Expression> visemes, Expression expression) {
    visemes.push_back(std::move(expression));
    return visemes;
}

// The controller belongs to no expression yet, so the caller attaches it. The index and limits are
// stored unchecked, which means a -1 from GetBlendShapeIndex would be kept as it is.
UGUITools::Controller UGUITools::LipSyncNewComponentController(engine::SkinnedMeshRenderer* renderer, int index, float minimum,
                                                               float maximum) {
    auto controller = std::make_shared<engine::LipSyncController>();
    controller->renderer = renderer;
    controller->blendShapeIndex = index;
    controller->minimum = minimum;
    controller->maximum = maximum;
    controller->fraction = 1.0f;
    return controller;
}
