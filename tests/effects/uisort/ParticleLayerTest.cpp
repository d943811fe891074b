/*
 * Runs ParticleLayer, which places an effect's renderers in front of or behind interface widgets,
 * through simulated frames. The layer works in one of two modes: with render queues it derives a
 * material queue from its target's draw call, and without them it shifts the renderers' sorting
 * orders from the panel's order. UISort builds a panel with six widgets and an effect with three
 * renderers, and tests add a layer, step frames or call its update methods, then compare Queues or
 * Orders. The last test covers SPRenderModify, which keeps a sprite hidden until its panel is
 * enabled.
 */
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "effects/uisort/ParticleLayer.h"
#include "effects/uisort/SPRenderModify.h"
#include "effects/uisort/UIPanelParticles.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/TextureWidget.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Panel;
using RenderType = ParticleLayer::RenderType;

std::shared_ptr<Material> NewMaterial(const std::string& name) { return std::make_shared<Material>(name, nullptr); }

// A panel whose widgets each draw with a material of their own, so the n-th widget's draw call
// has render queue 3000 + n; and an effect with three renderers beside them.
class UISort : public testsupport::WorldTest {
protected:
    UISort() {
        panel = GameObject::Create("panel")->AddComponent<Panel>();
        panel->sortingOrder = 10;
        for (int i = 0; i < 6; ++i) widgets.push_back(Widget(i));
        effect = GameObject::Create("effect", panel->transform());
        // Uneven orders let the tests see that a shift keeps the gaps: the lowest is 0 and the
        // highest is 5.
        for (int order : {0, 2, 5}) {
            auto* renderer = GameObject::Create("part", effect->transform())->AddComponent<MeshRenderer>();
            renderer->sharedMaterial = shared;
            renderer->sortingOrder = order;
            renderers.push_back(renderer);
        }
    }

    // Depth decides the drawing order within the panel, and the separate material keeps a widget
    // from sharing a draw call with its neighbour.
    engine::TextureWidget* Widget(int depth) {
        auto* widget = GameObject::Create("w" + std::to_string(depth), panel->transform())->AddComponent<engine::TextureWidget>();
        widget->width = widget->height = 10;
        widget->depth = depth;
        widget->material = NewMaterial("m" + std::to_string(depth));
        return widget;
    }

    ParticleLayer* Layer(RenderType type, engine::Widget* target, bool renderQueue = true) {
        auto* layer = effect->AddComponent<ParticleLayer>();
        layer->mType = type;
        layer->mTarget = target;
        layer->useRenderQueue = renderQueue;
        return layer;
    }

    std::vector<int> Queues() const {
        std::vector<int> queues;
        for (auto* renderer : renderers) queues.push_back(renderer->material()->renderQueue);
        return queues;
    }
    std::vector<int> Orders() const {
        std::vector<int> orders;
        for (auto* renderer : renderers) orders.push_back(renderer->sortingOrder);
        return orders;
    }

    Panel* panel = nullptr;
    std::vector<engine::TextureWidget*> widgets;
    GameObject* effect = nullptr;
    std::shared_ptr<Material> shared = NewMaterial("effect");
    std::vector<MeshRenderer*> renderers;
};

struct QueueCase {
    const char* name;
    RenderType type;
    int target;  // the widget followed; -1: the layer's own stand-in at depth 10
    int queue;
};

std::ostream& operator<<(std::ostream& os, const QueueCase& c) { return os << c.name; }

class RenderQueues : public UISort, public ::testing::WithParamInterface<QueueCase> {};

// The sixth widget is drawn in the draw call of queue 3005; a stand-in after it in the next.
TEST_P(RenderQueues, FollowTheTargetsDrawCallOnceThePanelsHaveUpdated) {
    const QueueCase& p = GetParam();
    ParticleLayer* layer = Layer(p.type, p.target >= 0 ? widgets[p.target] : nullptr);
    layer->mDepth = 10;
    Frames(2);
    ASSERT_NE(widgets[5]->drawCall(), nullptr);
    EXPECT_EQ(widgets[5]->drawCall()->renderQueue, 3005);
    EXPECT_EQ(layer->mLastQueue, GetParam().queue);
    EXPECT_EQ(Queues(), std::vector<int>(3, GetParam().queue));
    EXPECT_EQ(shared->renderQueue, 2000) << "each renderer got a material of its own";
}

INSTANTIATE_TEST_SUITE_P(UISort, RenderQueues,
                         ::testing::Values(QueueCase{"Front", RenderType::FRONT, 5, 3006},
                                           QueueCase{"Back", RenderType::BACK, 5, 3004},
                                           QueueCase{"NoneOnItsStandIn", RenderType::NONE, 5, 3006},
                                           QueueCase{"NoTargetOnItsStandIn", RenderType::FRONT, -1, 3007}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UISort, QueuesNumberOnAcrossPanelsInDepthOrder) {
    auto* front = GameObject::Create("front")->AddComponent<Panel>();
    // The higher depth puts this panel after the fixture's, whose widgets take 3000 to 3005, so
    // its single widget gets 3006.
    front->setDepth(5);
    auto* late = GameObject::Create("w", front->transform())->AddComponent<engine::TextureWidget>();
    late->material = NewMaterial("late");
    Frames(1);
    EXPECT_EQ(widgets[0]->drawCall()->renderQueue, 3000);
    ASSERT_NE(late->drawCall(), nullptr);
    EXPECT_EQ(late->drawCall()->renderQueue, 3006);
    late->setEnabled(false);
    Frames(1);
    EXPECT_EQ(late->drawCall(), nullptr) << "a widget no longer drawn has no draw call";
}

TEST_F(UISort, ATargetNotYetDrawnWritesNothing) {
    auto* hidden = Widget(9);
    hidden->gameObject()->SetActive(false);
    ParticleLayer* layer = Layer(RenderType::FRONT, hidden);
    Frames(2);
    EXPECT_EQ(layer->mLastQueue, 0);
    EXPECT_EQ(Queues(), std::vector<int>(3, 2000));
    hidden->gameObject()->SetActive(true);
    Frames(1);
    // The widget is now the seventh drawn and has queue 3006, and FRONT adds one. Until then
    // mLastQueue stayed 0, the value for a layer with nothing to follow.
    EXPECT_EQ(layer->mLastQueue, 3007);
    layer->setEnabled(false);
    Frames(1);
    EXPECT_EQ(layer->mLastQueue, 0) << "a disabled layer follows nothing";
}

TEST_F(UISort, ASteadyPanelWritesNothingAndAStaleQueueIsMended) {
    ParticleLayer* layer = Layer(RenderType::FRONT, widgets[2]);
    Frames(2);
    EXPECT_FALSE(layer->checkNeedUpdate());
    // The target's queue has not moved, so the check can notice this only by looking at the
    // renderers' materials; the next frame then puts 3002 + 1 back.
    renderers[1]->material()->renderQueue = 2450;
    EXPECT_TRUE(layer->checkNeedUpdate());
    Frames(1);
    EXPECT_EQ(Queues(), std::vector<int>(3, 3003));
}

TEST_F(UISort, SharedMaterialsAndVisibilityAreHonoured) {
    ParticleLayer* layer = Layer(RenderType::BACK, widgets[1]);
    layer->useSharedMatrl = true;
    layer->checkVisible = true;
    // With checkVisible set, the layer writes no queue while none of its renderers is in view; one
    // visible renderer is enough to resume, and BACK on the second widget gives 3001 - 1 = 3000.
    for (auto* renderer : renderers) renderer->inView = false;
    Frames(2);
    EXPECT_EQ(shared->renderQueue, 2000) << "no renderer is visible";
    renderers[0]->inView = true;
    Frames(1);
    EXPECT_EQ(shared->renderQueue, 3000);
    // In shared mode the lookup returns the common material itself, so one write reaches all three
    // renderers.
    EXPECT_EQ(layer->GetRendererMaterial(renderers[2]), shared.get());
    EXPECT_EQ(layer->GetRendererMaterial(nullptr), nullptr);
}

TEST_F(UISort, WithoutATargetTheLayerStandsInAsATinyTextureWidget) {
    ParticleLayer* layer = Layer(RenderType::FRONT, nullptr);
    layer->mDepth = 3;
    Frames(1);
    auto* placeholder = effect->GetComponent<engine::TextureWidget>();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(layer->mTarget.get(), placeholder);
    EXPECT_EQ(placeholder->width, 2);
    EXPECT_EQ(placeholder->height, 2);
    EXPECT_EQ(placeholder->depth, 3);
    layer->mType = RenderType::NONE;
    layer->setDepth(7);
    EXPECT_EQ(placeholder->depth, 7);
    EXPECT_EQ(Orders(), (std::vector<int>{10, 12, 15})) << "the panel's order applies in render-queue mode too";
}

TEST_F(UISort, ClearingTheTargetUnlistsTheLayerAndANewOneListsItOnce) {
    ParticleLayer* layer = Layer(RenderType::FRONT, widgets[0]);
    Frames(1);
    // Counts afresh at each call, so a result of 1 also rules out a duplicate entry.
    auto listed = [&] { return std::count(UIPanelParticles::uiParticles().begin(), UIPanelParticles::uiParticles().end(), layer); };
    EXPECT_EQ(listed(), 1);
    layer->setTarget(nullptr);
    EXPECT_EQ(listed(), 0);
    EXPECT_FALSE(layer->mTarget);
    layer->setTarget(widgets[1]);
    layer->setTarget(widgets[2]);
    UIPanelParticles::AddUIParticle(layer);
    EXPECT_EQ(listed(), 1);
    Frames(1);
    EXPECT_EQ(Queues(), std::vector<int>(3, 3003));
    engine::Object::Destroy(effect);
    Frames(1);
    EXPECT_EQ(listed(), 0) << "a destroyed layer leaves the list";
}

struct OrderCase {
    const char* name;
    RenderType type;
    // One entry for each of the three renderers, since the test indexes this list by renderer.
    std::vector<int> authored;
    std::vector<int> expected;
};

std::ostream& operator<<(std::ostream& os, const OrderCase& c) { return os << c.name; }

class SortingOrders : public UISort, public ::testing::WithParamInterface<OrderCase> {};

// Panel sorting order 10; the layer follows the first widget's panel.
TEST_P(SortingOrders, ShiftByThePanelsOrderWithoutPilingUp) {
    const OrderCase& p = GetParam();
    for (std::size_t i = 0; i < renderers.size(); ++i) renderers[i]->sortingOrder = p.authored[i];
    ParticleLayer* layer = Layer(p.type, widgets[0], false);
    // Set in all cases, though only NONE adds it; the FRONT and BACK rows show it left out.
    layer->mOrder = 4;
    Frames(1);
    EXPECT_EQ(Orders(), p.expected);
    layer->UpdateSortingOrder();
    EXPECT_EQ(Orders(), p.expected) << "a second update with the same panel order changes nothing";
    panel->sortingOrder = 20;
    layer->UpdateSortingOrder();
    // The shift is taken from the authored orders, not the current ones. With FrontByOne, 0 goes
    // to 21 when the panel moves to 20; adding to the current 11 would give 32.
    for (std::size_t i = 0; i < renderers.size(); ++i) EXPECT_EQ(renderers[i]->sortingOrder, p.expected[i] + 10);
}

// FRONT adds the lowest authored order, but at least 1: {0, 2, 5} shifts by 10 + 1, {3, 4, 5} by
// 10 + 3 and {-5, 0, 0} by 10 + 1. BACK subtracts the highest plus one, 10 - (5 + 1) = 4, so its
// top renderer lands at 9, just under the panel. NONE adds mOrder, 10 + 4.
INSTANTIATE_TEST_SUITE_P(
    UISort, SortingOrders,
    ::testing::Values(OrderCase{"FrontByOne", RenderType::FRONT, {0, 2, 5}, {11, 13, 16}},
                      OrderCase{"BackBelowTheHighest", RenderType::BACK, {0, 2, 5}, {4, 6, 9}},
                      OrderCase{"NoneByItsOwnOffset", RenderType::NONE, {0, 2, 5}, {14, 16, 19}},
                      OrderCase{"FrontByTheLowestWhenAboveOne", RenderType::FRONT, {3, 4, 5}, {16, 17, 18}},
                      OrderCase{"FrontByOneWhenTheLowestIsNegative", RenderType::FRONT, {-5, 0, 0}, {6, 11, 11}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UISort, ALayerWithoutRenderersKeepsTheInitialExtremes) {
    GameObject* bare = GameObject::Create("bare", panel->transform());
    auto* front = bare->AddComponent<ParticleLayer>();
    front->useRenderQueue = false;
    front->mType = RenderType::FRONT;
    Frames(1);
    // The search for the lowest order starts at 99999 and, with nothing to lower it, that number
    // goes into the base. The search for the highest starts at 0, so BACK below gives 10 - (0 +
    // 1).
    EXPECT_EQ(front->mBaseOrder, 10 + 99999);
    front->mType = RenderType::BACK;
    front->UpdateSortingOrder();
    EXPECT_EQ(front->mBaseOrder, 10 - 1);
}

TEST_F(UISort, SortingOrderModeFindsThePanelOfTheTargetThenTheRootThenItsOwn) {
    auto* other = GameObject::Create("other")->AddComponent<Panel>();
    other->sortingOrder = 50;
    auto* elsewhere = GameObject::Create("w", other->transform())->AddComponent<engine::TextureWidget>();
    ParticleLayer* layer = Layer(RenderType::NONE, nullptr, false);
    Frames(1);
    EXPECT_EQ(Orders(), (std::vector<int>{10, 12, 15})) << "its own panel";
    // A plain field write, so the update has to be called by hand; setTarget and setSortingOrder
    // below recompute the orders themselves.
    layer->root = other->gameObject();
    layer->UpdateSortingOrder();
    EXPECT_EQ(Orders(), (std::vector<int>{50, 52, 55})) << "the root's";
    layer->setTarget(widgets[0]);
    EXPECT_EQ(Orders(), (std::vector<int>{10, 12, 15})) << "the target's";
    layer->setSortingOrder(3);
    EXPECT_EQ(Orders(), (std::vector<int>{13, 15, 18}));
    layer->setTarget(elsewhere);
    EXPECT_EQ(Orders(), (std::vector<int>{53, 55, 58}));
}

TEST_F(UISort, ASpriteStaysHiddenUntilItsPanelIsLive) {
    // Disabled before the sprite exists, so the component starts under a panel that is not live.
    panel->setEnabled(false);
    GameObject* spriteObject = GameObject::Create("sprite", panel->transform());
    auto* sprite = spriteObject->AddComponent<engine::SpriteRenderer>();
    spriteObject->AddComponent<SPRenderModify>();
    Frames(2);
    EXPECT_FALSE(sprite->enabled);
    panel->setEnabled(true);
    Frames(1);
    EXPECT_TRUE(sprite->enabled);
    panel->setEnabled(false);
    Frames(1);
    EXPECT_TRUE(sprite->enabled) << "it never hides the sprite again";
}

}  // namespace
