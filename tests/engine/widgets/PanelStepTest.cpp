/*
 * Drives whole frames with three panels and records, from the shared panel hook, the render queues
 * that their draw calls have at that moment.
 */
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextureWidget.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::GameObject;
using engine::Panel;

class PanelStep : public testsupport::WorldTest {
protected:
    // The hook is static and its lambda refers to locals of the test, so it must be removed before
    // another test runs frames.
    ~PanelStep() override { Panel::onPanelsUpdated = nullptr; }

    // Each call makes a new material, so widgets of one panel get separate draw calls.
    engine::TextureWidget* Widget(Panel& panel, const char* material) {
        auto* widget = GameObject::Create("w", panel.transform())->AddComponent<engine::TextureWidget>();
        widget->material = std::make_shared<engine::Material>(material, nullptr);
        return widget;
    }
};

// Three panels each call the step from their late update; it runs once per frame, after every
// live panel has rebuilt its draw calls, and numbers their queues by panel depth.
TEST_F(PanelStep, RunsOncePerFrameAfterEveryPanelAndNumbersTheQueuesByDepth) {
    auto* back = GameObject::Create("back")->AddComponent<Panel>();
    auto* front = GameObject::Create("front")->AddComponent<Panel>();
    auto* off = GameObject::Create("off")->AddComponent<Panel>();
    front->setDepth(2);
    back->setDepth(1);
    off->setEnabled(false);
    engine::TextureWidget* top = Widget(*front, "a");
    engine::TextureWidget* below = Widget(*back, "b");
    engine::TextureWidget* belowToo = Widget(*back, "c");
    Widget(*off, "d");
    std::vector<int> seen;
    Panel::onPanelsUpdated = [&] {
        // -1 would show that the hook ran before the draw calls were built.
        seen.push_back(top->drawCall() ? top->drawCall()->renderQueue : -1);
        seen.push_back(belowToo->drawCall() ? belowToo->drawCall()->renderQueue : -1);
    };
    Frames(2);
    // The back panel takes 3000 and 3001, the front one 3002; two frames give two pairs.
    EXPECT_EQ(seen, (std::vector<int>{3002, 3001, 3002, 3001}));
    EXPECT_EQ(below->drawCall()->renderQueue, 3000);
    EXPECT_TRUE(off->drawCalls().empty()) << "a panel switched off is not refreshed";
}

}  // namespace
