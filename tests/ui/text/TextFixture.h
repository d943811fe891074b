#pragma once
#include <string>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/scene/GameObject.h"
#include "tests/ui/UIFixture.h"

namespace texttest {

// A canvas with events and the table font (characters 10 wide and 10 high at size 10, "i" 4,
// "W" 16, the blank 5).
class TextTest : public uitest::UITest {
protected:
    template <class T = engine::Text>
    T* MakeText(const std::string& text, engine::Vector2 size = {300, 40}, engine::Vector2 at = {},
                const std::string& name = "text") {
        T* component = Element(name, size, at)->template AddComponent<T>();
        component->setFont(TableFont());
        component->fontSize = 10;
        component->setText(text);
        return component;
    }
    static const std::vector<engine::UIVertex>& Rebuilt(engine::Graphic& graphic) {
        graphic.SetVerticesDirty();
        engine::Canvas::ForceUpdateCanvases();
        return graphic.mesh().vertices();
    }
};

}  // namespace texttest
