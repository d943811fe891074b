/*
 * Checks the scene hierarchy: finding objects and components, parenting, world and local poses,
 * and the layout of rectangles. The tests build small trees in the fixture's world, change one
 * transform or active flag, and read the effect on relatives straight away, mostly without running
 * a frame. Pose checks go through expectNear, which allows for rounding in the rotation
 * arithmetic. RectLayout adds a fixed 400 by 200 parent against which anchors and offsets are
 * worked out.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/ScriptBehaviour.h"
#include "tests/support/WorldTest.h"

using engine::GameObject;
using engine::Object;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// ComponentLookups finds this type both as a template argument and by the string "Marker".
class Marker : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(Marker)
};
class SpecialMarker : public Marker {};

void expectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class SceneObjects : public testsupport::WorldTest {};

TEST_F(SceneObjects, FindSkipsInactiveAndFollowsPaths) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    GameObject::Create("leaf", child->transform());
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);

    // A bare name matches at any depth, while a name with slashes is walked down from a root
    // object.
    EXPECT_EQ(GameObject::Find("child"), child);
    EXPECT_EQ(GameObject::Find("root/child/leaf")->name(), "leaf");
    EXPECT_EQ(GameObject::Find("child/leaf"), nullptr) << "a path starts at a root object";
    EXPECT_EQ(GameObject::Find("root/missing"), nullptr);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    child->SetActive(false);
    // The leaf's own flag is still on. An inactive ancestor is enough to hide it from Find.
    EXPECT_EQ(GameObject::Find("root/child/leaf"), nullptr);
}

TEST_F(SceneObjects, FindWithTagReturnsActiveTaggedObjects) {
    GameObject* first = GameObject::Create("a");
    first->setTag("UICanvas");
    GameObject* second = GameObject::Create("b");
    second->setTag("UICanvas");
    EXPECT_EQ(GameObject::FindWithTag("UICanvas"), first);
    // Of several active objects with the tag, the first created was returned. Once it is inactive
    // the search moves on to the second.
    first->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("UICanvas"), second);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("UICanvas").size(), 1u);
    EXPECT_EQ(GameObject::FindWithTag("LNgui"), nullptr);
}

TEST_F(SceneObjects, ComponentLookups) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    GameObject* grandchild = GameObject::Create("grandchild", child->transform());
    auto* special = grandchild->AddComponent<SpecialMarker>();
    auto* plain = child->AddComponent<Marker>();

    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(grandchild->GetComponent<Marker>(), special) << "a derived type answers for its base";
    // The marker on the grandchild was added first, so this result shows that depth decides and
    // not the order of adding.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), plain) << "nearer objects come first";
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    // The search through the parents begins with the object itself.
    EXPECT_EQ(grandchild->GetComponentInParent<SpecialMarker>(), special);
    EXPECT_EQ(grandchild->GetComponentInParent<Transform>(), grandchild->transform());
    EXPECT_EQ(child->GetComponent("Marker"), plain);
    EXPECT_EQ(child->GetComponent("Nothing"), nullptr);

    // This makes the grandchild inactive in the hierarchy too, so neither marker is found unless
    // inactive objects are asked for.
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), plain);
}

TEST_F(SceneObjects, ClearingTheSceneKeepsMarkedTrees) {
    GameObject* kept = GameObject::Create("kept");
    GameObject* keptChild = GameObject::Create("child", kept->transform());
    // The mark is set on a child, yet the whole tree survives with its root, as the path lookup
    // after the clear shows.
    engine::DontDestroyOnLoad(keptChild);
    GameObject* dropped = GameObject::Create("dropped");
    engine::Ref<GameObject> droppedRef(dropped);

    world.ClearScene();
    Frames(1);
    EXPECT_FALSE(droppedRef);
    EXPECT_EQ(GameObject::Find("kept/child"), keptChild);
}

class Transforms : public testsupport::WorldTest {};

TEST_F(Transforms, SetParentKeepsTheWorldPose) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->setLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child");
    child->transform()->setPosition({10, 0, 4});
    child->transform()->setRotation(Quaternion::Euler(0, 45, 0));

    child->transform()->SetParent(parent->transform());
    expectNear(child->transform()->position(), {10, 0, 4});
    expectNear(child->transform()->eulerAngles(), {0, 45, 0});
    expectNear(child->transform()->lossyScale(), {1, 1, 1});
    // The world offset from the parent is (0, 0, 4). Undoing the 90 degree yaw turns it into (-4,
    // 0, 0), and dividing by the scale of 2 gives (-2, 0, 0).
    expectNear(child->transform()->localPosition(), {-2, 0, 0});

    child->transform()->SetParent(nullptr);
    expectNear(child->transform()->position(), {10, 0, 4});
}

// The solver turns a bone and reads its child's world pose in the same step.
TEST_F(Transforms, AWorldRotationWriteReachesDescendantsAtOnce) {
    GameObject* root = GameObject::Create("root");
    root->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    GameObject* bone = GameObject::Create("bone", root->transform());
    bone->transform()->setLocalPosition({0, 0, 1});
    GameObject* tip = GameObject::Create("tip", bone->transform());
    tip->transform()->setLocalPosition({0, -1, 0});

    // Multiplying on the left turns the bone about the world z axis, not its own. The root's yaw
    // puts the bone at (1, 0, 0), and the turn swings the tip's offset from (0, -1, 0) to (1, 0,
    // 0), so the tip lands at (2, 0, 0). No frame runs in between, so a cached world pose would
    // have to be refreshed by the write itself.
    bone->transform()->setRotation(Quaternion::Euler(0, 0, 90) * bone->transform()->rotation());
    expectNear(bone->transform()->position(), {1, 0, 0});
    expectNear(tip->transform()->position(), {2, 0, 0});
    expectNear(tip->transform()->rotation() * Vector3{0, -1, 0}, {1, 0, 0});
}

TEST_F(Transforms, TransformPointMatchesTheComposedMatrix) {
    GameObject* root = GameObject::Create("root");
    root->transform()->setLocalPosition({1, 2, 3});
    root->transform()->setRotation(Quaternion::Euler(10, 70, -20));
    root->transform()->setLocalScale({2, 0.5f, 3});
    GameObject* child = GameObject::Create("child", root->transform());
    child->transform()->setLocalPosition({-1, 4, 0.5f});
    child->transform()->setLocalRotation(Quaternion::Euler(-35, 5, 80));
    child->transform()->setLocalScale({0.7f, 1.5f, 1});
    // Uneven scales and rotations about all axes make a wrong order of scale, rotation and
    // translation show up. The origin tests translation alone.
    for (const Vector3& p : {Vector3{0, 0, 0}, Vector3{1, -2, 3}, Vector3{-0.5f, 0.25f, 8}}) {
        expectNear(child->transform()->TransformPoint(p), child->transform()->localToWorldMatrix().MultiplyPoint3x4(p));
    }
    // The child's position is its local position taken through the root's matrix; its own rotation
    // and scale play no part.
    expectNear(child->transform()->position(), root->transform()->localToWorldMatrix().MultiplyPoint3x4({-1, 4, 0.5f}));
}

TEST_F(Transforms, LossyScaleMultipliesDownTheHierarchy) {
    GameObject* root = GameObject::Create("root");
    root->transform()->setLocalScale({2, 2, 2});
    root->transform()->setRotation(Quaternion::Euler(0, 45, 0));
    GameObject* child = GameObject::Create("child", root->transform());
    child->transform()->setLocalScale({0.25f, 0.25f, 0.25f});
    GameObject* leaf = GameObject::Create("leaf", child->transform());
    leaf->transform()->setLocalScale({3, 3, 3});
    // 2 * 0.25 * 3 = 1.5 on each axis. Since the scales are uniform, the root's rotation doesn't
    // alter the result.
    expectNear(leaf->transform()->lossyScale(), {1.5f, 1.5f, 1.5f});
    root->transform()->setLocalScale({0, 0, 0});
    expectNear(leaf->transform()->lossyScale(), {0, 0, 0});
}

TEST_F(Transforms, SetParentWithoutKeepingTakesTheLocalPose) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->setPosition({5, 0, 0});
    GameObject* child = GameObject::Create("child");
    child->transform()->setPosition({1, 0, 0});
    // Passing false keeps the local values instead of the world pose: the local x of 1 is now
    // measured from the parent at 5, giving 6.
    child->transform()->SetParent(parent->transform(), false);
    expectNear(child->transform()->position(), {6, 0, 0});
}

TEST_F(Transforms, ParentingUnderOwnDescendantIsRefused) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    // Accepting this would close a loop in the hierarchy. The call leaves both parent links as
    // they were.
    root->transform()->SetParent(child->transform());
    EXPECT_EQ(root->transform()->parent(), nullptr);
    EXPECT_EQ(child->transform()->parent(), root->transform());
}

TEST_F(Transforms, PathFindAndSiblingOrder) {
    GameObject* root = GameObject::Create("root");
    Transform* a = GameObject::Create("a", root->transform())->transform();
    Transform* b = GameObject::Create("b", root->transform())->transform();
    Transform* c = GameObject::Create("c", root->transform())->transform();
    GameObject::Create("deep", b)->SetActive(false);

    EXPECT_EQ(root->transform()->Find("b/deep")->name(), "deep") << "inactive children are found";
    EXPECT_EQ(root->transform()->Find("b/missing"), nullptr);
    // A trailing slash is ignored.
    EXPECT_EQ(root->transform()->Find("b/deep/"), root->transform()->Find("b/deep"));

    // The order goes from a, b, c to c, a, b, and after the next move to c, b, a.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetAsLastSibling();
    EXPECT_EQ(root->transform()->GetChild(2), a);
    // An index past the end is clamped to the last place, 2 of three children, whereas GetChild
    // returns null for an index out of range.
    b->SetSiblingIndex(99);
    EXPECT_EQ(b->GetSiblingIndex(), 2);
    EXPECT_EQ(root->transform()->GetChild(3), nullptr);
    EXPECT_EQ(root->transform()->GetChild(-1), nullptr);
}

TEST_F(Transforms, ReparentingUnderAnInactiveObjectDisablesBehaviours) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* object = GameObject::Create("object");
    auto* marker = object->AddComponent<Marker>();
    object->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(marker->isActiveAndEnabled());
    // Only the state inherited from the parent had changed. The marker's own enabled flag stayed
    // on, so activating the parent brings it back.
    hidden->SetActive(true);
    EXPECT_TRUE(marker->isActiveAndEnabled());
}

class RectLayout : public testsupport::WorldTest {
protected:
    void SetUp() override {
        parent = GameObject::CreateUI("parent")->transform();
        // Objects made with CreateUI have a RectTransform as their transform, which both casts in
        // this method depend on. The size is chosen so that, with the pivot in the middle, the
        // parent spans -200 to 200 by -100 to 100.
        static_cast<engine::RectTransform*>(parent)->setSizeDelta({400, 200});
        rect = static_cast<engine::RectTransform*>(GameObject::CreateUI("child", parent)->transform());
    }
    Transform* parent = nullptr;
    engine::RectTransform* rect = nullptr;
};

TEST_F(RectLayout, StretchedAnchorsFillTheParent) {
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 1});
    // With the anchors on opposite corners, the size delta is added to the parent's size, so zero
    // means an exact fit. The rectangle is measured from its own centred pivot, hence x = -200.
    rect->setSizeDelta({0, 0});
    const engine::Rect r = rect->rect();
    EXPECT_FLOAT_EQ(r.width, 400);
    EXPECT_FLOAT_EQ(r.height, 200);
    EXPECT_FLOAT_EQ(r.x, -200);
    expectNear(rect->localPosition(), {0, 0, 0});
}

TEST_F(RectLayout, CornerAnchorWithPivotPlacesTheRectangle) {
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({0, 0});
    rect->setPivot({0, 0});
    rect->setSizeDelta({50, 20});
    rect->setAnchoredPosition({10, 5});
    // The anchor is the parent's lower left corner at (-200, -100), and adding (10, 5) gives
    // (-190, -95). With the pivot at the lower left, the rectangle starts at 0 and its offsets run
    // from 10 to 10 + 50 = 60.
    expectNear(rect->localPosition(), {-190, -95, 0});
    EXPECT_FLOAT_EQ(rect->rect().x, 0);
    EXPECT_FLOAT_EQ(rect->offsetMin().x, 10);
    EXPECT_FLOAT_EQ(rect->offsetMax().x, 60);
}

TEST_F(RectLayout, OffsetsAdjustSizeAndPosition) {
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 1});
    rect->setOffsetMin({10, 20});
    // Offsets are distances from the anchors, so a negative maximum pulls the upper right corner
    // inwards. The centre moves by half their sum on each axis: (10 - 30) / 2 = -10 and (20 - 40)
    // / 2 = -10.
    rect->setOffsetMax({-30, -40});
    EXPECT_FLOAT_EQ(rect->rect().width, 400 - 10 - 30);
    EXPECT_FLOAT_EQ(rect->rect().height, 200 - 20 - 40);
    EXPECT_FLOAT_EQ(rect->offsetMin().x, 10);
    EXPECT_FLOAT_EQ(rect->offsetMax().y, -40);
    expectNear(rect->localPosition(), {-10, -10, 0});
}

TEST_F(RectLayout, LocalPositionWritesTheAnchoredPosition) {
    rect->setAnchorMin({1, 1});
    rect->setAnchorMax({1, 1});
    // The anchor at the upper right corner is (200, 100) in the parent's space, so the anchored
    // position becomes (150 - 200, 50 - 100) = (-50, -50). Depth has no anchor and passes through
    // unchanged.
    rect->setLocalPosition({150, 50, 3});
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, -50);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -50);
    EXPECT_FLOAT_EQ(rect->localPosition().z, 3);
}

TEST_F(RectLayout, PromotingAPlainTransformKeepsHierarchyAndPose) {
    GameObject* plain = GameObject::Create("plain");
    plain->transform()->setLocalPosition({1, 2, 3});
    GameObject* child = GameObject::Create("child", plain->transform());
    // The new component takes the place of the old transform, and the child is linked to it. A
    // Transform pointer fetched before this call no longer denotes the object's transform and has
    // to be fetched again.
    auto* promoted = plain->AddComponent<engine::RectTransform>();
    EXPECT_EQ(plain->transform(), promoted);
    EXPECT_EQ(child->transform()->parent(), promoted);
    expectNear(promoted->localPosition(), {1, 2, 3});
    // An object has one transform, so asking a second time returns the existing one.
    EXPECT_EQ(plain->AddComponent<engine::RectTransform>(), promoted);
    Frames(1);
}

}  // namespace
