#pragma once
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "battle/cloth/ClothCapsuleCollider.h"
#include "battle/cloth/ClothMath.h"
#include "battle/cloth/ClothParticle.h"
#include "battle/cloth/ClothParticleManager.h"
#include "battle/cloth/ClothRoundConeCollider.h"
#include "battle/cloth/ClothSphereCollider.h"
#include "battle/cloth/ClothSpring.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/WorldTest.h"

namespace clothtest {

using namespace SimpleCloth;
using engine::AnimationCurve;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

inline bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

inline testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-5f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << a << " vs " << b << " (tol " << tol << ")";
}

// Bones and tips built in a fresh world; the first tick starts the managers and runs one step.
class ClothTest : public testsupport::WorldTest {
protected:
    static GameObject* Node(const char* name, GameObject* parent = nullptr, Vector3 local = {}) {
        GameObject* node = GameObject::Create(name, parent ? parent->transform() : nullptr);
        node->transform()->setLocalPosition(local);
        return node;
    }

    // A particle on a new object under `bone`, simulating the bone's tip.
    static ClothParticle* Tip(GameObject* bone, Vector3 local, const char* name = "tip") {
        auto* particle = Node(name, bone, local)->AddComponent<ClothParticle>();
        particle->parent = bone->transform();
        return particle;
    }

    // A chain hanging down from `top`: n bones of `length`, a particle on each bone below the top.
    static std::vector<ClothParticle*> Chain(GameObject* top, int n, float length = 1) {
        std::vector<ClothParticle*> chain;
        GameObject* bone = top;
        for (int i = 0; i < n; ++i) {
            chain.push_back(Tip(bone, {0, -length, 0}, "link"));
            bone = chain.back()->gameObject();
        }
        return chain;
    }

    static ClothParticleManager* Manage(GameObject* holder, const std::vector<ClothParticle*>& particles) {
        auto* manager = holder->AddComponent<ClothParticleManager>();
        for (ClothParticle* p : particles) manager->clothParticles->push_back(p);
        return manager;
    }

    static Vector3 At(const ClothParticle* p) { return p->transform()->position(); }

    // A round cone on a new object at the origin, prepared for the particle test.
    static ClothRoundConeCollider* RoundCone(float radius1, float radius2, float height) {
        auto* cone = Node("cone")->AddComponent<ClothRoundConeCollider>();
        cone->radius1 = radius1;
        cone->radius2 = radius2;
        cone->height = height;
        cone->IndepedentBoneCollideCalculation();
        return cone;
    }
};

}  // namespace clothtest
