/*
 * Finds transforms by name beneath a game object, either among its direct children or through the
 * whole subtree, and attaches callbacks to widget events, with a null object, list or slider
 * giving null or no effect.
 */
#include "core/VQRUtils.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/EventDelegate.h"
#include "engine/widgets/WidgetSlider.h"

namespace {

// Depth first: Find on a node runs before its children are entered, and one child's whole subtree
// is searched before the next child's, so the earlier branch wins when a name occurs in both.
engine::Transform* findDeep(engine::Transform* at, const std::string& name) {
    if (engine::Transform* found = at->Find(name)) return found;
    for (int i = 0; i < at->childCount(); ++i) {
        if (engine::Transform* found = findDeep(at->GetChild(i), name)) return found;
    }
    return nullptr;
}

}  // namespace

engine::Transform* VQRUtils::FindChild(const engine::GameObject* object, const std::string& name) {
    if (object == nullptr) return nullptr;
    const engine::Transform* at = object->transform();
    for (int i = 0; i < at->childCount(); ++i) {
        engine::Transform* child = at->GetChild(i);
        if (child->gameObject()->name() == name) return child;
    }
    return nullptr;
}

engine::Transform* VQRUtils::FindDeepChild(const engine::GameObject* object, const std::string& name) {
    return object == nullptr ? nullptr : findDeep(object->transform(), name);
}

void VQRUtils::AddEventDelegate(engine::EventDelegateList* list, std::function<void()> callback, bool oneShot,
                                const CallbackMatch& same) {
    if (list != nullptr) list->Add(std::move(callback), oneShot, same);
}

void VQRUtils::AddUISliderDragFinish(engine::WidgetSlider* slider, std::function<void()> callback) {
    // An empty callback is dropped here, because invoking an empty std::function throws
    // std::bad_function_call.
    if (slider != nullptr && callback) slider->onDragFinished.AddListener(std::move(callback));
}
