#pragma once
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;

// The object the widget kit holds selected: a touch that begins on an object selects it, one
// that begins on empty space clears the selection. The old object hears OnSelect(false) first,
// then the new one OnSelect(true); during both, selected() already names the new object.
class WidgetSelection {
public:
    static GameObject* selected() { return selected_.get(); }
    static void Select(GameObject* object);
    static void ResetForTests() { selected_.reset(); }

private:
    inline static Ref<GameObject> selected_;
};

}  // namespace engine
