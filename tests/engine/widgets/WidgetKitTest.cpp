/*
 * Checks that WidgetKit::AddChild puts a child under a parent with the parent's layer, an identity
 * local transform and the active flag set, whether it copies an original or makes an empty object.
 * Both paths share one set of expectations and run once per parent layer. A last test covers the
 * refusal of a destroyed original.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/WidgetKit.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using engine::WidgetKit;

class WidgetKitAddChild : public testsupport::WorldTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        parent = GameObject::Create("parent");
        parent->setLayer(GetParam());
        parent->transform()->setLocalPosition({10, 20, 30});
        parent->transform()->setLocalScale({2, 2, 2});

        original = GameObject::Create("loading");
        // Kept different from the parent's layer in each run, so a copy that merely kept the
        // original's layer would fail.
        original->setLayer(GetParam() == 7 ? 8 : 7);
        original->transform()->setLocalPosition({5, -5, 1});
        original->transform()->setLocalEulerAngles({0, 0, 45});
        original->transform()->setLocalScale({3, 4, 5});
        original->AddComponent<engine::SpriteWidget>()->spriteName = "spinner";
        original->SetActive(false);
    }

    void ExpectSettledUnderParent(const GameObject* child) {
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->transform()->parent(), parent->transform());
        EXPECT_EQ(child->layer(), GetParam());
        // Local values are compared because the parent is itself moved and scaled: a settled child
        // has local position 0 but sits at (10, 20, 30) in the world.
        EXPECT_EQ(child->transform()->localPosition(), (Vector3{0, 0, 0}));
        EXPECT_EQ(child->transform()->localRotation(), Quaternion::identity());
        EXPECT_EQ(child->transform()->localScale(), (Vector3{1, 1, 1}));
        EXPECT_TRUE(child->activeSelf());
        EXPECT_TRUE(child->activeInHierarchy());
    }

    GameObject* parent = nullptr;
    GameObject* original = nullptr;
};

TEST_P(WidgetKitAddChild, CopyOfAnInactiveOffsetOriginalSitsActiveAtTheParentsOrigin) {
    GameObject* child = WidgetKit::AddChild(*parent, *original);
    ExpectSettledUnderParent(child);
    ASSERT_NE(child, original);
    EXPECT_EQ(child->name(), "loading");
    ASSERT_NE(child->GetComponent<engine::SpriteWidget>(), nullptr);
    EXPECT_EQ(child->GetComponent<engine::SpriteWidget>()->spriteName, "spinner");
    // The original must come through unchanged, still inactive and without a parent, which shows
    // it was cloned rather than moved.
    EXPECT_FALSE(original->activeSelf());
    EXPECT_EQ(original->transform()->parent(), nullptr);
}

TEST_P(WidgetKitAddChild, EmptyChildFollowsTheSameRules) {
    const int before = parent->transform()->childCount();
    GameObject* child = WidgetKit::AddChild(*parent);
    ExpectSettledUnderParent(child);
    EXPECT_EQ(parent->transform()->childCount(), before + 1);
    EXPECT_EQ(child->components().size(), 1u);
}

// 0 and 31 are the lowest and highest bits of a 32-bit layer mask; 7 is the run where the original
// moves to layer 8.
INSTANTIATE_TEST_SUITE_P(ParentLayers, WidgetKitAddChild, ::testing::Values(0, 5, 7, 31));

using WidgetKitAddChildRefused = testsupport::WorldTest;

TEST_F(WidgetKitAddChildRefused, ADestroyedOriginalGivesNull) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* original = GameObject::Create("gone");
    engine::Object::Destroy(original);
    EXPECT_EQ(WidgetKit::AddChild(*parent, *original), nullptr);
    // A refused call must not leave an empty child behind.
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

}  // namespace
