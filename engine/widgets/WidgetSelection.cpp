/*
 * Swaps the selected object and notifies both sides; reselecting the current object, or null while
 * nothing is selected, sends no notice.
 */
#include "engine/widgets/WidgetSelection.h"

#include "engine/widgets/WidgetCamera.h"

namespace engine {

void WidgetSelection::Select(GameObject* object) {
    GameObject* old = selected_.get();
    if (old == object) return;
    selected_ = object;
    WidgetCamera::Notify(old, [](WidgetEventHandler& h) { h.OnSelect(false); });
    WidgetCamera::Notify(object, [](WidgetEventHandler& h) { h.OnSelect(true); });
}

}  // namespace engine
