/*
 * Exercises the scene helpers, which offer many of the same operations on a game object, a
 * component and a transform. The fixture builds a fresh tree for each test: a root with the
 * children first and second, and a leaf under second. A test changes that tree, or a small canvas
 * of its own, through one or more of the receivers and then mostly reads the result back from the
 * engine's own accessors. Calling different receivers on the same object shows that they act on
 * the same state.
 */
#include <cmath>
#include <vector>

#include "core/ComponentExt.h"
#include "core/GameObjectExt.h"
#include "core/LineRendererExt.h"
#include "core/RectTransformExt.h"
#include "core/TransformExt.h"
#include "engine/scene/ScriptBehaviour.h"
#include "tests/support/WorldTest.h"

using engine::GameObject;
using engine::Quaternion;
using engine::RectTransform;
using engine::Transform;
using engine::Vector3;

namespace {

// An empty component to look for. The lookups below also pass its type name as the string
// "Tagged", so renaming the class means changing those strings too.
class Tagged : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(Tagged)
};

// Compares axis by axis with an absolute tolerance, because rotations and conversions between
// world and local space leave small float errors.
void expectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class SceneHelpers : public testsupport::WorldTest {
protected:
    void SetUp() override {
        root = GameObject::Create("root");
        // The order of creation matters: first becomes child 0 and second child 1, which the index
        // and search-order tests rely on.
        first = GameObject::Create("first", root->transform());
        second = GameObject::Create("second", root->transform());
        leaf = GameObject::Create("leaf", second->transform());
    }
    GameObject* root = nullptr;
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    GameObject* leaf = nullptr;
};

TEST_F(SceneHelpers, GetChildBoundsOnBothReceivers) {
    struct Case {
        int index;
        GameObject* expected;
    };
    // With two children the valid indexes are 0 and 1, so 2 is the nearest index past the end and
    // -1 the nearest below it.
    const std::vector<Case> cases = {{0, first}, {1, second}, {2, nullptr}, {-1, nullptr}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameObjectExt::GetChild(root, c.index), c.expected) << "index " << c.index;
        EXPECT_EQ(TransformExt::GetChild(root->transform(), c.index), c.expected) << "index " << c.index;
    }
}

TEST_F(SceneHelpers, PathLookupsGiveNullForMissingPaths) {
    leaf->AddComponent<Tagged>();
    EXPECT_EQ(GameObjectExt::NodeByName(root, "second/leaf"), leaf->transform());
    EXPECT_EQ(ComponentExt::NodeByName(second->transform(), "leaf"), leaf->transform());
    EXPECT_EQ(TransformExt::NodeByName(root->transform(), "second/nothing"), nullptr);
    EXPECT_NE(GameObjectExt::ComponentByName(root, "second/leaf", "Tagged"), nullptr);
    EXPECT_EQ(GameObjectExt::ComponentByName(root, "second/nothing", "Tagged"), nullptr);
    // This path does resolve. The null comes from the missing component, since only the leaf
    // carries one.
    EXPECT_EQ(TransformExt::ComponentByName<Tagged>(root->transform(), "first"), nullptr);
}

TEST_F(SceneHelpers, SingleCoordinateSettersKeepTheOthers) {
    TransformExt::SetLocalPosition(first->transform(), 1, 2, 3);
    GameObjectExt::X(first, 5);
    expectNear(first->transform()->localPosition(), {5, 2, 3});
    // Each setter goes through a different receiver. Starting from (1, 2, 3), X makes it (5, 2,
    // 3), then Y and Z make it (5, 7, 9).
    ComponentExt::Y(first->transform(), 7);
    TransformExt::Z(first->transform(), 9);
    expectNear(first->transform()->localPosition(), {5, 7, 9});
    EXPECT_FLOAT_EQ(GameObjectExt::Y(first), 7);
    // Adds to the position instead of replacing it: (5, 7, 9) plus (1, 1, 1) gives (6, 8, 10).
    GameObjectExt::AddLocalPosition(first, 1, 1, 1);
    expectNear(first->transform()->localPosition(), {6, 8, 10});
}

TEST_F(SceneHelpers, AnchorsAndOffsetsTakeMaximumFirst) {
    GameObject* canvas = GameObject::CreateUI("canvas");
    RectTransformExt::SetSizeDelta(static_cast<RectTransform*>(canvas->transform()), 300, 100);
    GameObject* panel = GameObject::CreateUI("panel", canvas->transform());
    auto* rect = static_cast<RectTransform*>(panel->transform());

    // The maximum corner comes before the minimum one, so these anchors span the whole canvas.
    // With zero offsets the panel then has the canvas size, 300 by 100.
    GameObjectExt::SetAnchor(panel, 1, 1, 0, 0);
    GameObjectExt::SetOffset(panel, 0, 0, 0, 0);
    EXPECT_EQ(rect->anchorMax().x, 1);
    EXPECT_EQ(rect->anchorMin().y, 0);
    EXPECT_FLOAT_EQ(rect->rect().width, 300);
    EXPECT_FLOAT_EQ(rect->rect().height, 100);

    // The maximum corner moves by (-10, -20) and the minimum by (10, 20), so the width is 300 - 10
    // - 10 = 280 and the height 100 - 20 - 20 = 60.
    ComponentExt::SetOffset(rect, -10, -20, 10, 20);
    EXPECT_FLOAT_EQ(rect->rect().width, 280);
    EXPECT_FLOAT_EQ(rect->rect().height, 60);
}

TEST_F(SceneHelpers, WidthAndHeightReadTheCurrentRectangle) {
    GameObject* canvas = GameObject::CreateUI("canvas");
    RectTransformExt::SetSizeDelta(static_cast<RectTransform*>(canvas->transform()), 300, 100);
    GameObject* panel = GameObject::CreateUI("panel", canvas->transform());
    auto* rect = static_cast<RectTransform*>(panel->transform());
    RectTransformExt::SetAnchor(rect, 1, 1, 0, 0);
    // On stretched anchors a zero size delta still gives a rectangle of 300 by 100. The two
    // measures therefore differ here, and the test can tell which one SetWidth reads for the
    // height.
    RectTransformExt::SetSizeDelta(rect, 0, 0);

    GameObjectExt::SetWidth(panel, 50);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 50);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 100) << "the other side comes from the rectangle, not the size delta";
}

TEST_F(SceneHelpers, RectSettersIgnorePlainTransforms) {
    // An object made with Create has a plain transform, so these calls have no rectangle to change
    // and must simply return.
    GameObjectExt::SetAnchor(first, 1, 1, 0, 0);
    GameObjectExt::SetSizeDelta(first, 10, 10);
    EXPECT_EQ(RectTransformExt::Of(first->transform()), nullptr);
}

TEST_F(SceneHelpers, SetParentKeepsWorldPosition) {
    TransformExt::SetWorldPosition(first->transform(), 4, 0, 0);
    GameObject* mover = GameObject::Create("mover");
    TransformExt::SetWorldPosition(mover->transform(), 1, 2, 3);
    // Keeping the world position means recomputing the local one: (1, 2, 3) minus the parent's (4,
    // 0, 0) is (-3, 2, 3).
    GameObjectExt::SetParent(mover, first);
    EXPECT_EQ(mover->transform()->parent(), first->transform());
    expectNear(mover->transform()->position(), {1, 2, 3});
    expectNear(mover->transform()->localPosition(), {-3, 2, 3});
    // A null parent detaches the object to the top level, again without moving it in the world.
    GameObjectExt::SetParent(mover, nullptr);
    EXPECT_EQ(mover->transform()->parent(), nullptr);
    expectNear(mover->transform()->position(), {1, 2, 3});
}

TEST_F(SceneHelpers, DrawLineStretchesAlongTheSegment) {
    // The segment runs from (1, 0, 0) to (1, 0, 4). Its length 4 times the last argument 0.5 gives
    // the z scale 2, while x and y keep their scale.
    TransformExt::DrawLine(first->transform(), 1, 0, 0, 1, 0, 4, 0.5f);
    expectNear(first->transform()->localPosition(), {1, 0, 0});
    expectNear(first->transform()->localScale(), {1, 1, 2});
    expectNear(first->transform()->forward(), {0, 0, 1});

    TransformExt::DrawLine(second->transform(), 0, 0, 0, 3, 0, 0, 1);
    expectNear(second->transform()->forward(), {1, 0, 0});
    EXPECT_FLOAT_EQ(second->transform()->localScale().z, 3);
}

TEST_F(SceneHelpers, ZeroDirectionNeverYieldsNaN) {
    // The 30 degrees serve as a marker: looking along a zero direction must leave the rotation as
    // it was, which the last check confirms.
    TransformExt::SetLocalRotation(first->transform(), 0, 30, 0);
    TransformExt::LookAt(first->transform(), 0, 0, 0);
    // Start and end coincide, so the segment has length 0 and no direction that could be
    // normalized.
    TransformExt::DrawLine(second->transform(), 2, 2, 2, 2, 2, 2, 1);
    for (Transform* t : {first->transform(), second->transform()}) {
        const Quaternion q = t->localRotation();
        EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w));
        EXPECT_FALSE(std::isnan(t->localScale().z));
    }
    expectNear(first->transform()->localEulerAngles(), {0, 30, 0});
}

TEST_F(SceneHelpers, LookAtTurnsTheLocalForwardAxis) {
    // The length of the direction does not matter: (0, 0, -5) gives the unit forward vector (0, 0,
    // -1).
    TransformExt::LookAt(leaf->transform(), 0, 0, -5);
    expectNear(leaf->transform()->localRotation() * Vector3::forward(), {0, 0, -1});
}

TEST_F(SceneHelpers, RootComponentsStopAtTheFirstHit) {
    auto* onSecond = second->AddComponent<Tagged>();
    leaf->AddComponent<Tagged>();
    auto* onFirst = first->AddComponent<Tagged>();
    // The null entry already in the list shows that results are appended and the list is not
    // cleared. The leaf's component stays out because the search ends at second, above it.
    std::vector<Tagged*> found = {nullptr};
    TransformExt::GetRootComponentsInChildren(root->transform(), found);
    EXPECT_EQ(found, (std::vector<Tagged*>{nullptr, onFirst, onSecond})) << "appends, first child first";
}

TEST_F(SceneHelpers, AttachAndRemoveComponents) {
    auto* attached = GameObjectExt::AttachComponent<Tagged>(first);
    // Attaching a type that is already there returns the existing component and adds no second
    // one.
    EXPECT_EQ(ComponentExt::AttachComponent<Tagged>(first->transform()), attached);
    EXPECT_EQ(GameObjectExt::ComponentsByName(first, "Tagged").size(), 1u);
    GameObjectExt::RemoveComponent<Tagged>(first);
    EXPECT_EQ(first->GetComponent<Tagged>(), nullptr);
    // Nothing is left to remove, and the call must accept that. The frame afterwards lets any
    // delayed destruction run.
    GameObjectExt::RemoveComponent<Tagged>(first);
    Frames(1);
}

TEST_F(SceneHelpers, LinePointsAreSetByIndex) {
    auto* line = first->AddComponent<engine::LineRenderer>();
    line->setPositionCount(2);
    LineRendererExt::SetPosition(line, 1, 1, 2, 3);
    // Two points allow the indexes 0 and 1. Index 2 is ignored and does not lengthen the line.
    LineRendererExt::SetPosition(line, 2, 9, 9, 9);
    expectNear(line->GetPosition(1), {1, 2, 3});
    EXPECT_EQ(line->positionCount(), 2);
}

}  // namespace
