/*
 * Checks how VQRUtils numbers panels and canvases below a root, finds the highest or lowest of
 * them, and looks up children by name. Renumbering sorts the existing depths or orders and hands
 * out consecutive values from a given base, so the relative order stays while the gaps go.
 * Canvases take part only when they override sorting. Queries that find nothing answer -1 or null,
 * and the helpers build the small trees the tests need.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/VQRUtils.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Panel.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::GameObject;

class PanelOrdering : public testsupport::WorldTest {
protected:
    GameObject* Node(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent ? parent->transform() : nullptr);
    }
    engine::Panel* PanelAt(const std::string& name, int depth, GameObject* parent) {
        auto* panel = Node(name, parent)->AddComponent<engine::Panel>();
        panel->setDepth(depth);
        return panel;
    }
    // The parent must not be null here, unlike in Node, because its transform is read without a
    // check.
    engine::Canvas* CanvasAt(const std::string& name, int order, bool overrides, GameObject* parent) {
        auto* canvas = GameObject::CreateUI(name, parent->transform())->AddComponent<engine::Canvas>();
        canvas->overrideSorting = overrides;
        canvas->setSortingOrder(order);
        return canvas;
    }
};

TEST_F(PanelOrdering, PanelsTakeConsecutiveDepthsFromTheBaseInTheirDepthOrder) {
    GameObject* root = Node("root");
    engine::Panel* five = PanelAt("five", 5, root);
    engine::Panel* two = PanelAt("two", 2, root);
    engine::Panel* nine = PanelAt("nine", 9, five->gameObject());
    nine->gameObject()->SetActive(false);  // inactive panels are ordered too
    // The depths 2, 5, 9 become 10, 11, 12. The order comes from the depths and not from creation,
    // where five was first.
    VQRUtils::SetTargetMinPanel(root, 10);
    EXPECT_EQ(two->depth(), 10);
    EXPECT_EQ(five->depth(), 11);
    EXPECT_EQ(nine->depth(), 12);
    // The flag decides whether inactive panels count: without them the highest is five at 11, with
    // them nine at 12.
    EXPECT_EQ(VQRUtils::GetMaxTargetDepth(root, false), 11);
    EXPECT_EQ(VQRUtils::GetMaxTargetDepth(root, true), 12);
    EXPECT_EQ(VQRUtils::GetPanelDepthMaxMin(root, true, true), nine->gameObject());
    EXPECT_EQ(VQRUtils::GetPanelDepthMaxMin(root, false, true), two->gameObject());
    // The search upwards includes the starting object's own panel and its ancestors. Asked for the
    // lowest, it picks five at 11 over nine at 12.
    EXPECT_EQ(VQRUtils::GetParentPanelDepthMaxMin(nine->gameObject(), false, true), five->gameObject());
}

TEST_F(PanelOrdering, FarApartDepthsAndOrdersSortTheRightWayRound) {
    GameObject* root = Node("root");
    // The difference between INT_MAX and INT_MIN + 1 does not fit in an int. A comparison by
    // subtraction could wrap to -2 and sort the pair backwards, so the values must be compared
    // directly.
    PanelAt("low", INT_MIN + 1, root);
    engine::Panel* high = PanelAt("high", INT_MAX, root);
    CanvasAt("low", INT_MIN + 1, true, root);
    CanvasAt("high", INT_MAX, true, root);
    EXPECT_EQ(VQRUtils::GetMaxTargetDepth(root, false), INT_MAX);
    EXPECT_EQ(VQRUtils::GetPanelDepthMaxMin(root, true, false), high->gameObject());
    EXPECT_EQ(VQRUtils::GetMaxTargetSortOrder(root, false), INT_MAX);
}

TEST_F(PanelOrdering, OnlyCanvasesThatOverrideSortingAreOrdered) {
    GameObject* root = Node("root");
    engine::Canvas* top = CanvasAt("top", 0, false, root);
    engine::Canvas* inherits = CanvasAt("inherits", 50, false, top->gameObject());
    // Neither canvas overrides sorting, so the orders 0 and 50 are ignored and the answer is -1.
    EXPECT_EQ(VQRUtils::GetMaxTargetSortOrder(root, false), -1);
    engine::Canvas* eight = CanvasAt("eight", 8, true, top->gameObject());
    engine::Canvas* three = CanvasAt("three", 3, true, top->gameObject());
    VQRUtils::SetTargetMinCanvas(root, 100);
    EXPECT_EQ(three->sortingOrder(), 100);
    EXPECT_EQ(eight->sortingOrder(), 101);
    EXPECT_TRUE(eight->overrideSorting);
    EXPECT_FALSE(inherits->overrideSorting);
    // A canvas that does not override sorting reports the order of the canvas above it, so the 50
    // given at creation does not show.
    EXPECT_EQ(inherits->sortingOrder(), top->sortingOrder());
    EXPECT_EQ(VQRUtils::GetMaxTargetSortOrder(root, false), 101);
}

TEST_F(PanelOrdering, AbsentObjectsAndTreesWithoutPanelsAnswerNothing) {
    GameObject* bare = Node("bare");
    EXPECT_EQ(VQRUtils::GetMaxTargetDepth(nullptr, true), -1);
    EXPECT_EQ(VQRUtils::GetMaxTargetDepth(bare, true), -1);
    EXPECT_EQ(VQRUtils::GetMaxTargetSortOrder(nullptr, true), -1);
    EXPECT_EQ(VQRUtils::GetPanelDepthMaxMin(bare, true, true), nullptr);
    EXPECT_EQ(VQRUtils::GetParentPanelDepthMaxMin(nullptr, true, true), nullptr);
    // The setters return nothing, so these calls only show that a null root is tolerated.
    VQRUtils::SetTargetMinPanel(nullptr, 3);
    VQRUtils::SetTargetMinCanvas(nullptr, 3);
}

TEST_F(PanelOrdering, ChildrenAreFoundByNameAndDeepChildrenByPathOrDepthFirst) {
    GameObject* root = Node("root");
    GameObject* a = Node("a", root);
    GameObject* b = Node("b", root);
    // This target lies one level deeper than the one under b, but a comes before b. A depth-first
    // search therefore reaches it first, where a breadth-first one would return the other.
    GameObject* deep = Node("target", Node("x", a));
    GameObject* second = Node("target", b);
    GameObject* direct = Node("leaf", b);
    EXPECT_EQ(VQRUtils::FindChild(root, "b"), b->transform());
    // FindChild looks at direct children only, so a grandchild's name finds nothing.
    EXPECT_EQ(VQRUtils::FindChild(root, "target"), nullptr);
    EXPECT_EQ(VQRUtils::FindDeepChild(root, "b/leaf"), direct->transform());
    EXPECT_EQ(VQRUtils::FindDeepChild(root, "target"), deep->transform());
    EXPECT_EQ(VQRUtils::FindDeepChild(b, "target"), second->transform());
    EXPECT_EQ(VQRUtils::FindDeepChild(root, "none"), nullptr);
    EXPECT_EQ(VQRUtils::FindDeepChild(nullptr, "a"), nullptr);
}

}  // namespace
