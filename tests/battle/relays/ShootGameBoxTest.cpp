#include <gtest/gtest.h>

#include <memory>

#include "battle/relays/ShootGameBox.h"
#include "battle/relays/ShootGameBox2D.h"
#include "engine/scene/GameObject.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::GameObject;

class ShootGameBoxes : public testsupport::WorldTest {};

// Script callbacks hold what they capture (a Lua function's reference); a destroyed relay lets go
// of every one of them at once, before its component is reclaimed.
TEST_F(ShootGameBoxes, ADestroyedRelayDropsEveryCallback) {
    GameObject* object = GameObject::Create("ball");
    std::weak_ptr<int> watch;
    {
        const auto held = std::make_shared<int>(0);
        watch = held;
        const ShootGameBox::CompleteDelegate contact = [held](GameObject*, int, float, float, float) { ++*held; };
        const ShootGameBox::CompleteDelegateCommon common = [held](GameObject*, int) { ++*held; };
        auto* box = object->AddComponent<ShootGameBox>();
        box->addCollisionMoreCallBack(1, contact, contact, contact);
        box->addTrigerMoreCallBack(1, common, common, common);
        box->addUpdateCallBack(common);
        auto* box2D = object->AddComponent<ShootGameBox2D>();
        box2D->addCollisionMoreCallBack(2, common, common, common);
        box2D->addTrigerMoreCallBack(2, common, common, common);
        box2D->addUpdateCallBack(common);
    }
    ASSERT_FALSE(watch.expired()) << "the relays hold their callbacks";
    engine::Object::Destroy(object);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
