// A script sets up a chain's manager through its fields, and the chain steps with them.
#include <string>

#include "battle/cloth/ClothParticle.h"
#include "battle/cloth/ClothParticleManager.h"
#include "battle/cloth/ClothSphereCollider.h"
#include "battle/lua/AnimationCurveExport.h"
#include "battle/lua/ClothComponentsExport.h"
#include "battle/lua/ClothParticleManagerExport.h"
#include "core/lua/export/ComponentExport.h"
#include "core/lua/export/GameObjectExport.h"
#include "core/lua/export/TransformExport.h"
#include "engine/scene/GameObject.h"
#include "tests/support/LuaTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using SimpleCloth::ClothParticle;
using SimpleCloth::ClothSphereCollider;

// The skirt: a top bone with a chain of three links hanging from it, and a ball the last link
// rests inside.
class ClothManagerLua : public luatest::LuaKitTest {
protected:
    // Each link is hung under the one before it, so the links rest at heights -1, -2 and -3 and
    // each particle's parent is one unit away. The top bone carries no particle. The ball's centre
    // is 0.2 to the right of the last link, well within its radius of 0.5, which gives the push a
    // definite direction, towards negative x.
    ClothManagerLua() {
        ComponentExport::Register(L);
        GameObjectExport::Register(L);
        TransformExport::Register(L);
        ClothComponentsExport::ListComponentTypes();
        AnimationCurveExport::Register(L);
        ClothComponentsExport::Register(L);
        ClothParticleManagerExport::Register(L);

        GameObject* skirt = GameObject::Create("skirt");
        GameObject* bone = GameObject::Create("top", skirt->transform());
        for (const char* name : {"l1", "l2", "l3"}) {
            GameObject* link = GameObject::Create(name, bone->transform());
            link->transform()->setLocalPosition({0, -1, 0});
            link->AddComponent<ClothParticle>()->parent = bone->transform();
            bone = link;
        }
        ball = GameObject::Create("ball");
        ball->transform()->setPosition({0.2f, -3, 0});
        ball->AddComponent<ClothSphereCollider>()->radius = 0.5f;
    }

    ClothParticle* Link(const char* path) { return GameObject::Find(path)->GetComponent<ClothParticle>(); }

    GameObject* ball;
};

TEST_F(ClothManagerLua, AScriptSetsTheFieldsAndTheChainSteps) {
    // The particles are looked up by short and by qualified type name, and both have to work.
    // Lists are assigned, read back and emptied with nil. The colliders are set once more at the
    // end because the steps below need the ball. The spring is compared with one built from the
    // same ends in reverse, so IsSame must ignore their order.
    ASSERT_TRUE(Run(R"(
        local skirt = GameObject.Find("skirt")
        local m = skirt:AddComponent(SimpleCloth.ClothParticleManager)
        local p1 = GameObject.Find("skirt/top/l1"):GetComponent("ClothParticle")
        local p2 = GameObject.Find("skirt/top/l1/l2"):GetComponent("SimpleCloth.ClothParticle")
        local p3 = GameObject.Find("skirt/top/l1/l2/l3"):GetComponent("ClothParticle")
        defaults = math.abs(m.stiffnessForce - 0.1) < 1e-6 and m.dragForce == 1 and m.dynamicRatio == 1 and #m.colliders == 0
                   and m.clothSprings[1] == nil and m.dragCurve:Evaluate(0.5) == 1 and m.dragCurve.length == 2
        m.clothParticles = { p1, p2, p3 }
        m.colliders = { GameObject.Find("ball"):GetComponent("ClothSphereCollider") }
        m.stiffnessCurve = AnimationCurve.Linear(0, 1, 1, 0)
        m.stiffnessForce = 0.6
        m.dragForce = 0.5
        m.elasticForce = 3
        m.localElasticForce = 0.2
        m.dynamicRatioCurve = AnimationCurve.New({ Keyframe.New(0, 2), Keyframe.New(1, 2) })
        m.dynamicRatio = 0.4
        m.rotateRoot = skirt.transform
        m.blendAnimation = true
        m.normalLength = 2
        m.rotationCorrection = true
        m.clothSprings = nil
        springsEmptied = #m.clothSprings == 0
        local spring = SimpleCloth.ClothParticleManager.ClothSpring.New(p1, p2)
        m.clothSprings = { spring }
        readBack = #m.clothParticles == 3 and m.clothParticles[2] == p2 and m.colliders[1] == GameObject.Find("ball"):GetComponent("ClothSphereCollider")
                   and m.stiffnessCurve:Evaluate(0.25) == 0.75 and m.rotateRoot == skirt.transform
                   and m.blendAnimation and m.normalLength == 2 and m.clothSprings[1].particleB == p2
                   and SimpleCloth.ClothParticleManager.ClothSpring.IsSame(m.clothSprings[1],
                       SimpleCloth.ClothParticleManager.ClothSpring.New(p2, p1))
        m.dragCurve = AnimationCurve.New({})
        keptCurve = m.dragCurve.length == 2
        m.colliders = nil
        collidersEmptied = #m.colliders == 0
        m.colliders = { GameObject.Find("ball"):GetComponent("ClothSphereCollider") }
    )"));
    EXPECT_EQ(Global<bool>("defaults"), true);
    EXPECT_EQ(Global<bool>("springsEmptied"), true);
    EXPECT_EQ(Global<bool>("readBack"), true);
    EXPECT_EQ(Global<bool>("keptCurve"), true);
    EXPECT_EQ(Global<bool>("collidersEmptied"), true);
    // The only report comes from assigning a curve without keys. That assignment is refused, the
    // former curve with its two keys stays, and the script carries on, which is why the globals
    // set after it exist.
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_TRUE(luatest::Contains(recorder.reports[0].message, "dragCurve: a curve needs at least one key"))
        << recorder.reports[0].message;

    // The first frame passes the manager's settings on to the particles, so they are read only
    // after it.
    Frames(1);
    ClothParticle* links[] = {Link("skirt/top/l1"), Link("skirt/top/l1/l2"), Link("skirt/top/l1/l2/l3")};
    // The stiffness curve falls from 1 to 0 and is read at link index / 3. That gives 0.6 * 1, 0.6
    // * 2/3 and 0.6 * 1/3, so the last link still keeps some stiffness.
    const float stiffness[] = {0.6f, 0.4f, 0.2f};
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        EXPECT_NEAR(links[j]->stiffnessForce, stiffness[j], 1e-6f);
        // The drag force is unscaled because the default curve, which is 1 throughout the chain,
        // survived the refused assignment.
        EXPECT_FLOAT_EQ(links[j]->dragForce, 0.5f);
        EXPECT_FLOAT_EQ(links[j]->elasticForce, 3);
        // 0.4 times the constant curve value of 2.
        EXPECT_FLOAT_EQ(links[j]->dynamicRatio, 0.8f);
        EXPECT_TRUE(links[j]->blendAnimation);
        // This one is an assertion because the next line dereferences the list.
        ASSERT_TRUE(links[j]->colliders);
        EXPECT_EQ(links[j]->colliders->size(), 1u);
    }
    // The ball holds the last link's rest point: the step pushes it out, the chain follows.
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        // The required distance is larger than the ball's own radius of 0.5, so it is not enough
        // for the link's centre to leave the surface. The small slack absorbs rounding.
        EXPECT_GE(Vector3::Distance(links[2]->currPos(), {0.2f, -3, 0}), 1.5f - 1e-4f);
        for (ClothParticle* p : links) {
            // Checked after every frame: a push may only turn a link about its parent, never
            // stretch the rest length of 1.
            EXPECT_NEAR(Vector3::Distance(p->parent->position(), p->transform()->position()), 1, 1e-4f);
        }
    }
    // The link started at x = 0 with the ball on its right, so a clearly negative x shows a swing
    // to the far side.
    EXPECT_LT(links[2]->transform()->position().x, -0.3f) << "the chain swung away from the ball";
}

}  // namespace
