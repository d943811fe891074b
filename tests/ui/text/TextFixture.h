#pragma once
#include <string>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Text.h"
#include "engine/scene/GameObject.h"
#include "tests/support/CanvasFixture.h"
#include "tests/support/LoaderFixture.h"

namespace texttest {

// A canvas with events and texts in the table font (characters 10 wide and 10 high at size 10,
// "i" 4, "W" 16, the blank 5), on top of the fixture `Base`.
template <class Base>
class TextTestOn : public testsupport::CanvasTestOn<Base> {
protected:
    void SetUp() override {
        testsupport::CanvasTestOn<Base>::SetUp();
        this->WithEvents();
    }
    template <class T = engine::Text>
    T* MakeText(const std::string& text, engine::Vector2 size = {300, 40}, engine::Vector2 at = {},
                const std::string& name = "text") {
        T* component = this->Element(name, size, at)->template AddComponent<T>();
        component->setFont(testsupport::TableFont());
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

using TextTest = TextTestOn<testsupport::WorldTest>;
// With the resource module over a data directory that receives packed bundles.
using PackedTextTest = TextTestOn<loaderfixture::LoaderTest>;

}  // namespace texttest
