/*
 * Casts rays at box colliders placed in a test world and checks which one is hit, where and how
 * far away. Most tests use the same ray, from z = -10 along +z, so a box at the origin lies
 * straight in its path. The remaining tests vary what may be hit: layers, distance, the state of
 * the object, its scale and turn, and the trigger setting.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::Vector3;

class Raycast : public testsupport::WorldTest {
protected:
    // An untouched collider is a unit cube around the object, reaching 0.5 to each side.
    BoxCollider* Box(const char* name, Vector3 position, int layer = 0) {
        GameObject* object = GameObject::Create(name);
        object->transform()->setPosition(position);
        object->setLayer(layer);
        return object->AddComponent<BoxCollider>();
    }
    const Ray forward{{0, 0, -10}, {0, 0, 1}};
};

TEST_F(Raycast, NearestBoxWinsAndReportsPointAndDistance) {
    // The far box is made first, so returning the first collider created would fail the test.
    Box("far", {0, 0, 5});
    BoxCollider* near = Box("near", {0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.transform(), near->transform());
    // The near face is at z = -0.5, which is 10 - 0.5 = 9.5 from the start of the ray.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-4f);
    const auto all = Physics::RaycastAll(forward);
    ASSERT_EQ(all.size(), 2u);
    // RaycastAll must put the nearest hit first.
    EXPECT_EQ(all[0].collider, near);
}

TEST_F(Raycast, SkipsWhatItMayNotHit) {
    // Each case makes one change to a box that the ray would otherwise hit. The lambdas capture
    // nothing, so they convert to plain function pointers.
    struct Case {
        const char* name;
        void (*spoil)(BoxCollider&);
    };
    const Case cases[] = {
        {"disabled collider", [](BoxCollider& c) { c.enabled = false; }},
        {"inactive object", [](BoxCollider& c) { c.gameObject()->SetActive(false); }},
        {"ignore-raycast layer", [](BoxCollider& c) { c.gameObject()->setLayer(engine::LayerMask::kIgnoreRaycastLayer); }},
        {"layer outside the mask", [](BoxCollider& c) { c.gameObject()->setLayer(9); }},
        {"moved off the ray", [](BoxCollider& c) { c.transform()->setPosition({3, 0, 0}); }},
        {"beyond the distance", [](BoxCollider& c) { c.transform()->setPosition({0, 0, 200}); }},
        {"behind the origin", [](BoxCollider& c) { c.transform()->setPosition({0, 0, -20}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider* box = Box("box", {0, 0, 0});
        c.spoil(*box);
        RaycastHit hit;
        // The mask removes layer 9 from the default layers, and the limit of 100 rules out the box
        // at z = 200, whose near face is 209.5 away.
        EXPECT_FALSE(Physics::Raycast(forward, hit, 100, ~engine::LayerMask::Of(9) & engine::LayerMask::DefaultRaycastLayers));
        // The box is destroyed and a frame is run before the next case, so one left over cannot be
        // hit in its place.
        engine::Object::Destroy(box->gameObject());
        Frames(1);
    }
}

TEST_F(Raycast, MaskSelectsLayers) {
    Box("ui", {0, 0, 0}, 5);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(forward, hit, Physics::kInfinity, engine::LayerMask::Of(0)));
    EXPECT_TRUE(Physics::Raycast(forward, hit, Physics::kInfinity, engine::LayerMask::Of(5)));
}

TEST_F(Raycast, ScaledAndTurnedBoxIsHitWhereItReallyIs) {
    BoxCollider* box = Box("wide", {0, 0, 0});
    box->size = {1, 1, 1};
    box->center = {2, 0, 0};
    // The scale applies to the centre and the size alike: the centre moves from 2 to 4 and the
    // half width grows from 0.5 to 1. The first ray, at x = 0, must therefore miss.
    box->transform()->setLocalScale({2, 2, 2});  // the box spans x 3..5, z -1..1
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(forward, hit));
    ASSERT_TRUE(Physics::Raycast(Ray({4, 0, -10}, {0, 0, 1}), hit));
    // From z = -10 to the face at z = -1.
    EXPECT_NEAR(hit.distance, 9, 1e-4f);
    box->transform()->setEulerAngles({0, 90, 0});  // centre turns to z = -4, the box spans z -5..-3
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    // The near face is now at z = -5, 5 from the start of the ray.
    EXPECT_NEAR(hit.distance, 5, 1e-4f);
}

TEST_F(Raycast, TriggersAreHitUnlessQueriesSkipThem) {
    Box("trigger", {0, 0, 0})->isTrigger = true;
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(forward, hit));
    // This setting is static and outlives the test, so it is set back to true at the end.
    Physics::queriesHitTriggers = false;
    EXPECT_FALSE(Physics::Raycast(forward, hit));
    Physics::queriesHitTriggers = true;
}

}  // namespace
