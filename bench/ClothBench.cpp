// The cloth step of a skirt: 8 chains of 6 bones, each particle linked to the particles beside it
// in the two neighbouring chains, with 0, 4 or 8 colliders of the three shapes, springs across
// the chains or none, blending and twist correction on or off. The path is the frame as the
// client runs it (World::Tick with an animating behaviour and the manager); the floor does the
// same arithmetic on plain arrays of bone poses, with no transform hierarchy, against the same
// colliders. The summary at the end prints each path beside its floor, and the costs per
// particle x collider and per spring x collider taken from the differences between runs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/CountedAllocations.h"
#include "bench/RunTimes.h"
#include "battle/cloth/ClothCapsuleCollider.h"
#include "battle/cloth/ClothParticle.h"
#include "battle/cloth/ClothParticleManager.h"
#include "battle/cloth/ClothRoundConeCollider.h"
#include "battle/cloth/ClothSphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using namespace SimpleCloth;

// Particles are stored chain by chain, so chain c at depth d sits at c * kBones + d: chain 2,
// depth 3 is particle 15 of 48. The flat version adds one bone per chain for the fixed top, which
// gives it 7 bones a chain.
constexpr int kChains = 8;
constexpr int kBones = 6;
constexpr int kParticles = kChains * kBones;
constexpr float kRing = 0.3f;
constexpr float kLink = 0.15f;

struct Options {
    int colliders;
    bool springs, blend, twist;
};

// The order of the ranges is fixed by the Args call in variants(): colliders, springs, blend,
// twist. Change both together, and the names built in nameOf() too.
Options optionsOf(const benchmark::State& state) {
    return {static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0, state.range(3) != 0};
}

// The animation both variants play: the character walks and turns, the hips sway.
struct Pose {
    Vector3 rootPosition;
    Quaternion rootRotation;
    Quaternion hipsRotation;
};

Pose poseAt(int frame) {
    const float t = static_cast<float>(frame) / 30;
    return {{0.5f * t, 0, 0}, Quaternion::Euler(0, 20 * std::sin(0.7f * t), 0),
            Quaternion::Euler(10 * std::sin(3 * t), 0, 15 * std::sin(4 * t))};
}

class Sway : public engine::ScriptBehaviour {
    ENGINE_COMPONENT_TYPE(Sway)
public:
    Transform* root = nullptr;
    Transform* hips = nullptr;
    // Counts before posing, so the first update plays frame 1, as the first FlatSkirt::Frame()
    // does.
    void Update() override { Apply(poseAt(++frame)); }
    // Kept apart from Update() so that the flat variant can move the engine's hips with its own
    // frame count, without ticking the world.
    void Apply(const Pose& pose) {
        root->setLocalPosition(pose.rootPosition);
        root->setLocalRotation(pose.rootRotation);
        hips->setLocalRotation(pose.hipsRotation);
    }
    int frame = 0;
};

// The character: root, hips 1 up, a ring of chain tops around the hips with chains hanging from
// them, and the colliders on the hips where the legs would be.
struct Skirt {
    GameObject* root;
    GameObject* hips;
    Sway* sway;
    ClothParticleManager* manager;
    std::vector<ClothParticle*> particles;  // chain by chain, top down
    std::vector<ClothCollider*> colliders;

    ClothParticle* at(int chain, int depth) const {
        // The chain index wraps round the ring, so callers may pass c - 1 and c + 1 unchecked: -1
        // gives chain 7 and 8 gives chain 0. Depth does not wrap and must stay within 0 to 5.
        return particles[static_cast<size_t>(((chain + kChains) % kChains) * kBones + depth)];
    }
};

template <class T>
T* shape(GameObject* hips, const char* name, Vector3 at) {
    // The holder is a child of the hips, so the collider sways with them and `at` is an offset in
    // hips space.
    GameObject* holder = GameObject::Create(name, hips->transform());
    holder->transform()->setLocalPosition(at);
    return holder->AddComponent<T>();
}

ClothCollider* ball(GameObject* hips, const char* name, Vector3 at, float radius) {
    auto* made = shape<ClothSphereCollider>(hips, name, at);
    made->radius = radius;
    return made;
}

ClothCollider* capsule(GameObject* hips, const char* name, Vector3 at, float radius, float height) {
    auto* made = shape<ClothCapsuleCollider>(hips, name, at);
    made->radius = radius;
    made->height = height;
    return made;
}

ClothCollider* cone(GameObject* hips, const char* name, Vector3 at) {
    auto* made = shape<ClothRoundConeCollider>(hips, name, at);
    made->radius1 = 0.1f;
    made->radius2 = 0.07f;
    made->height = 0.3f;
    return made;
}

// The first `count` of: belly, two thighs, two knees, two shins, seat.
std::vector<ClothCollider*> legs(GameObject* hips, int count) {
    using Make = ClothCollider* (*)(GameObject*);
    // Lambdas without captures convert to plain function pointers, which lets the table be
    // constexpr. The order decides what a smaller count means: 4 takes the belly, both thighs and
    // the left knee. The count must not exceed the 8 entries.
    static constexpr Make kinds[] = {
        [](GameObject* h) { return ball(h, "belly", {0, -0.05f, 0.05f}, 0.22f); },
        [](GameObject* h) { return capsule(h, "thighL", {-0.12f, -0.35f, 0}, 0.11f, 0.6f); },
        [](GameObject* h) { return capsule(h, "thighR", {0.12f, -0.35f, 0}, 0.11f, 0.6f); },
        [](GameObject* h) { return cone(h, "kneeL", {-0.12f, -0.75f, 0.02f}); },
        [](GameObject* h) { return cone(h, "kneeR", {0.12f, -0.75f, 0.02f}); },
        [](GameObject* h) { return capsule(h, "shinL", {-0.12f, -1.0f, 0}, 0.08f, 0.5f); },
        [](GameObject* h) { return capsule(h, "shinR", {0.12f, -1.0f, 0}, 0.08f, 0.5f); },
        [](GameObject* h) { return ball(h, "seat", {0, -0.1f, -0.12f}, 0.2f); },
    };
    std::vector<ClothCollider*> made;
    for (int i = 0; i < count; ++i) made.push_back(kinds[i](hips));
    return made;
}

Skirt buildSkirt(const Options& options) {
    Skirt skirt{};
    skirt.root = GameObject::Create("character");
    skirt.hips = GameObject::Create("hips", skirt.root->transform());
    skirt.hips->transform()->setLocalPosition({0, 1, 0});
    for (int c = 0; c < kChains; ++c) {
        // Spreads the tops evenly, 45 degrees apart: chain 2 is at a quarter turn, so its top lies
        // at x = 0, z = 0.3 beside the hips.
        const float angle = 6.2831853f * static_cast<float>(c) / kChains;
        GameObject* bone = GameObject::Create("top", skirt.hips->transform());
        bone->transform()->setLocalPosition({kRing * std::cos(angle), -0.1f, kRing * std::sin(angle)});
        // Each tip becomes the parent of the next link, so a chain is one top plus six links
        // nested in each other. The particle sits on the tip and turns the bone above it. Every
        // link drops 0.15 and leans out 0.02, so the lowest tip hangs 1.0 below the hips at a
        // radius of 0.42.
        for (int d = 0; d < kBones; ++d) {
            GameObject* tip = GameObject::Create("link", bone->transform());
            tip->transform()->setLocalPosition({0.02f * std::cos(angle), -kLink, 0.02f * std::sin(angle)});
            auto* particle = tip->AddComponent<ClothParticle>();
            particle->parent = bone->transform();
            particle->radius = 0.03f;
            skirt.particles.push_back(particle);
            bone = tip;
        }
    }
    // A second pass, because a particle's neighbours include the next chain, which does not exist
    // while the first one is being built. The previous chain comes first and the next one second;
    // FlatSkirt keeps the same order, which sets the sign of its normals.
    for (int c = 0; c < kChains; ++c) {
        for (int d = 0; d < kBones; ++d) {
            skirt.at(c, d)->neighbors = {skirt.at(c - 1, d)->transform(), skirt.at(c + 1, d)->transform()};
        }
    }
    skirt.colliders = legs(skirt.hips, options.colliders);
    skirt.sway = skirt.root->AddComponent<Sway>();
    skirt.sway->root = skirt.root->transform();
    skirt.sway->hips = skirt.hips->transform();
    skirt.manager = skirt.root->AddComponent<ClothParticleManager>();
    for (ClothParticle* p : skirt.particles) skirt.manager->clothParticles->push_back(p);
    for (ClothCollider* c : skirt.colliders) skirt.manager->colliders->push_back(c);
    // One spring per particle, to the same depth in the next chain. The last chain links back to
    // chain 0, so the ring closes with 48 springs, the number that the cost per spring x collider
    // divides by.
    if (options.springs) {
        skirt.manager->clothSprings = std::make_shared<ClothSpringArray>();
        for (int c = 0; c < kChains; ++c) {
            for (int d = 0; d < kBones; ++d) {
                skirt.manager->clothSprings->push_back(
                    std::make_shared<ClothSpring>(skirt.at(c, d), skirt.at(c + 1, d), Vector3{0, 0, 0}));
            }
        }
    }
    skirt.manager->rotateRoot = skirt.root->transform();
    skirt.manager->blendAnimation = options.blend;
    skirt.manager->rotationCorrection = options.twist;
    skirt.manager->dragForce = 0.3f;
    return skirt;
}

// The callers pass the result of During() as an argument, so the timed loop has already finished
// when this body reads state.iterations().
void finish(benchmark::State& state, long long allocated) {
    const double steps = static_cast<double>(state.iterations());
    // The rate is particle-steps per second, and inverting it gives seconds per particle-step,
    // which the console prints with an SI suffix such as 25n.
    state.counters["ns_per_particle"] =
        benchmark::Counter(static_cast<double>(kParticles) * steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_step"] = steps > 0 ? static_cast<double>(allocated) / steps : 0;
}

void BM_ClothStep(benchmark::State& state) {
    engine::World world;
    const Skirt skirt = buildSkirt(optionsOf(state));
    for (int i = 0; i < 30; ++i) world.Tick(1.0f / 30);  // started, swinging, every list at its size
    // The warm-up ticks above lie outside both the timed loop and the allocation count.
    finish(state, countedallocations::During([&] {
        for (auto _ : state) world.Tick(1.0f / 30);
    }));
}

// ---- The floor: the same step on arrays of bone poses -------------------------------------------

struct FlatBone {
    // Index into the bone array, or -1 for the root. The local pose is the input; position and
    // rotation below are world values that pose() derives from it and from the parent.
    int parent;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 position;
    Quaternion rotation;
};

struct FlatParticle {
    // `bone` is the tip whose position is simulated, and `parentBone` is the bone that gets turned
    // to point at it. All four are indices into bones_.
    int bone, parentBone, neighbor[2];
    // currPos and prevPos are world positions whose difference is the velocity. tempSave keeps
    // currPos from the start of the step until rotateParent() makes it the new prevPos.
    // springDirection is a unit vector in the parent bone's space, and normal is in the particle
    // bone's own space, so both turn with their bones.
    Vector3 currPos, prevPos, tempSave, orgPos, force, springDirection, animeTrs, prevAnimationPosition, normal;
    Quaternion localRotation;
    float springLength, neighborsDistance[2], radius;
    float stiffnessForce, dragForce, elasticForce, localElasticForce, dynamicRatio;
    bool animationStart = true;
};

class FlatSkirt {
public:
    // Keeps a reference to the skirt, which therefore has to outlive this object. The manager's
    // settings are copied here once, so later changes to the manager have no effect on the floor.
    explicit FlatSkirt(const Skirt& skirt, const Options& options) : skirt_(skirt), options_(options) {
        // Bones in an order where parents come first: root, hips, then each chain top down.
        add(skirt.root->transform(), -1);
        add(skirt.hips->transform(), 0);
        for (int c = 0; c < kChains; ++c) {
            add(skirt.at(c, 0)->parent.get(), 1);
            // The parent index is worked out before the new bone is appended, so it names the bone
            // added just before: chain 0 has its top at 2 and its links at 3 to 8, and chain 1
            // starts at 9.
            for (int d = 0; d < kBones; ++d) add(skirt.at(c, d)->transform(), static_cast<int>(bones_.size()) - 1);
        }
        // World poses have to exist before prepare() measures lengths and directions from them.
        poseAll();
        for (int c = 0; c < kChains; ++c) {
            for (int d = 0; d < kBones; ++d) {
                FlatParticle p{};
                p.bone = boneOf(c, d);
                p.parentBone = p.bone - 1;
                p.neighbor[0] = boneOf((c + kChains - 1) % kChains, d);
                p.neighbor[1] = boneOf((c + 1) % kChains, d);
                p.radius = 0.03f;
                const ClothParticleManager& m = *skirt.manager;
                p.stiffnessForce = m.stiffnessForce;
                p.dragForce = m.dragForce;
                p.elasticForce = m.elasticForce;
                p.localElasticForce = m.localElasticForce;
                p.dynamicRatio = m.dynamicRatio;
                particles_.push_back(p);
            }
        }
        for (FlatParticle& p : particles_) prepare(p);
        // Gives the first separate() a rotation to compare with, so it sees only the turn made
        // since construction.
        prevRootRotate_ = bones_[0].rotation;
    }

    // The pose goes to the engine's transforms for the colliders and to the flat bones for the
    // particles. Both must get the same frame, or the skirt would collide with legs from another
    // moment. The cost of moving the engine's hips is therefore part of the floor's time.
    void Frame() {
        const Pose pose = poseAt(++frame_);
        skirt_.sway->Apply(pose);  // the colliders ride on the engine's hips
        bones_[0].localPosition = pose.rootPosition;
        bones_[0].localRotation = pose.rootRotation;
        bones_[1].localRotation = pose.hipsRotation;
        poseAll();
        Step();
    }

private:
    static constexpr int kPerChain = kBones + 1;
    // Skips the root, the hips, the earlier chains and this chain's top. Chain 1, depth 2 gives 2
    // + 7 + 1 + 2 = 12.
    static int boneOf(int chain, int depth) { return 2 + chain * kPerChain + 1 + depth; }

    // The world pose stays unset until poseAll() runs.
    void add(const Transform* t, int parent) {
        bones_.push_back({parent, t->localPosition(), t->localRotation(), {}, {}});
    }
    // Relies on the parent's world pose being current already, so bones have to be visited from
    // the top down.
    void pose(FlatBone& b) {
        if (b.parent < 0) {
            b.position = b.localPosition;
            b.rotation = b.localRotation;
            return;
        }
        const FlatBone& p = bones_[static_cast<size_t>(b.parent)];
        b.rotation = p.rotation * b.localRotation;
        b.position = p.position + p.rotation * b.localPosition;
    }
    void poseAll() {
        // One forward pass is enough because parents are stored before their children.
        for (FlatBone& b : bones_) pose(b);
    }
    // A chain bone turned: it and the bones below it in its chain take their new poses.
    void poseChainFrom(int bone) {
        // One past the last bone of this chain. Bone 10 gives (10 - 2) / 7 = 1, so the end is 2 +
        // 2 * 7 = 16, and bones 10 to 15 are posed again. It holds for chain bones only, from
        // index 2 up.
        const int end = 2 + ((bone - 2) / kPerChain + 1) * kPerChain;
        for (int i = bone; i < end; ++i) pose(bones_[static_cast<size_t>(i)]);
    }
    void setRotation(int bone, const Quaternion& q) {
        FlatBone& b = bones_[static_cast<size_t>(bone)];
        // q is a world rotation, while pose() works from local ones, so the parent's rotation is
        // taken out first. The bones below are then posed again, so that later reads through at()
        // see the turn.
        b.localRotation = Quaternion::Inverse(bones_[static_cast<size_t>(b.parent)].rotation) * q;
        poseChainFrom(bone);
    }
    const Vector3& at(int bone) const { return bones_[static_cast<size_t>(bone)].position; }

    // The normal is the cross product of the link and the line between the two neighbours. It is
    // stored in the bone's own space, so correct() can turn it by the bone's current rotation and
    // see how far the bone has twisted from it.
    void measureNormal(FlatParticle& p) {
        const Vector3 self = at(p.bone);
        const Vector3 side = at(p.neighbor[0]) - at(p.neighbor[1]);
        p.normal = (Quaternion::Inverse(bones_[static_cast<size_t>(p.bone)].rotation) *
                    Vector3::Cross(self - at(p.parentBone), side))
                       .normalized();
    }
    // Records the rest shape. Turning springDirection by the parent's rotation, scaling it by
    // springLength and adding the parent's position gives back the particle's place, which is how
    // move() finds its rest point. Equal currPos and prevPos mean that it starts without velocity.
    void prepare(FlatParticle& p) {
        const FlatBone& parent = bones_[static_cast<size_t>(p.parentBone)];
        const Vector3 self = at(p.bone);
        p.localRotation = parent.localRotation;
        p.springLength = Vector3::Distance(parent.position, self);
        p.springDirection = Quaternion::Inverse(parent.rotation) * (self - parent.position).normalized();
        p.currPos = p.prevPos = p.tempSave = self;
        for (int k = 0; k < 2; ++k) p.neighborsDistance[k] = Vector3::Distance(self, at(p.neighbor[k]));
        measureNormal(p);
    }
    // Puts the particle back at link length from its parent bone without changing its direction:
    // with a link of 0.15, a particle 0.2 away is drawn in by 0.05 along the same line.
    void lengthConstraint(FlatParticle& p) {
        const Vector3 bone = at(p.parentBone);
        p.currPos = bone + (p.currPos - bone).normalized() * p.springLength;
    }
    // Runs twice in a step, at the end of move() and again after the springs. tempSave does not
    // change in between, so the second call sets the same prevPos and the velocity for the next
    // step covers the whole step, pushes included.
    void rotateParent(FlatParticle& p) {
        p.prevPos = p.tempSave;
        const Quaternion rotation = bones_[static_cast<size_t>(p.parentBone)].rotation;
        const Vector3 from = rotation * p.springDirection;
        lengthConstraint(p);
        // Turns the bone by the smallest rotation that carries its present link direction onto the
        // particle. This moves the lower bones of the chain too, so the next particle down starts
        // from the new position of its parent.
        setRotation(p.parentBone, Quaternion::FromToRotation(from, p.currPos - at(p.parentBone)) * rotation);
    }

    void separate() {
        const Quaternion current = bones_[0].rotation;
        // The rotation that undoes the root's turn since the last step. If the root went from 10
        // to 14 degrees of yaw, this is a turn of -4.
        const Quaternion back = prevRootRotate_ * Quaternion::Inverse(current);
        for (FlatParticle& p : particles_) {
            // Swings the bone back around the root, so a bone that was merely carried by the turn
            // shows no movement from it. What remains in animeTrs is the root's travel and the
            // movement of the bones themselves. On the first step the difference is zero, because
            // the earlier position is set to this one.
            const Vector3 unturned = bones_[0].position + back * (at(p.bone) - bones_[0].position);
            if (p.animationStart) p.prevAnimationPosition = unturned, p.animationStart = false;
            p.animeTrs = unturned - p.prevAnimationPosition;
            p.prevAnimationPosition = at(p.bone);
        }
        prevRootRotate_ = current;
        // With blending on, rest distances and normals are taken afresh from this step's pose
        // before any particle moves. Without blending, the values from prepare() stay in use.
        for (FlatParticle& p : particles_) {
            for (int k = 0; k < 2; ++k) p.neighborsDistance[k] = Vector3::Distance(at(p.bone), at(p.neighbor[k]));
            measureNormal(p);
        }
    }

    void move(FlatParticle& p) {
        p.tempSave = p.currPos;
        p.force = Vector3::zero();
        const Vector3 self = at(p.bone);
        for (int k = 0; k < 2; ++k) {
            const Vector3 there = at(p.neighbor[k]);
            // Pulls toward a neighbour that is farther away than the rest distance and pushes away
            // from a nearer one. Chains handled earlier in this step have already been turned, so
            // the result depends on the order of the particles.
            p.force += (there - self) * ((Vector3::Distance(self, there) - p.neighborsDistance[k]) * p.elasticForce / 100);
        }
        // Moving both positions by the same amount carries the particle along with the animation
        // without adding velocity. Otherwise the parent bone returns to its rest rotation first,
        // so that orgPos below is measured from the rest pose and not from last step's swing. The
        // neighbour force above has to be read before that reset.
        if (options_.blend) {
            p.currPos += p.animeTrs;
            p.prevPos += p.animeTrs;
        } else {
            bones_[static_cast<size_t>(p.parentBone)].localRotation = p.localRotation;
            poseChainFrom(p.parentBone);
        }
        const FlatBone& parent = bones_[static_cast<size_t>(p.parentBone)];
        p.orgPos = parent.position + parent.rotation * p.springDirection * p.springLength;
        p.force += parent.rotation * (p.springDirection * p.stiffnessForce) + (p.orgPos - p.currPos) * p.localElasticForce;
        // Works against the velocity: a drag of 0.3 leaves 70 percent of the last step's movement
        // in `next`.
        p.force += (p.prevPos - p.currPos) * p.dragForce;
        const Vector3 next = p.currPos + (p.currPos - p.prevPos) + p.force;
        // Blends between the rest point and the simulated one: a ratio of 0 pins the particle to
        // orgPos, and 1 keeps the simulated position in full.
        p.currPos = p.orgPos + (next - p.orgPos) * engine::Mathf::Clamp01(p.dynamicRatio);
        lengthConstraint(p);
        // The length is restored after each collider, so the next one tests a particle that is on
        // its link again. The link length has the last word over the push, and the order of the
        // colliders affects the result.
        for (ClothCollider* c : skirt_.colliders) {
            p.currPos = c->CollideConstraint(p.currPos, p.radius);
            lengthConstraint(p);
        }
        rotateParent(p);
    }

    void pushSprings() {
        // The colliders get their spring preparation here, after move() has run and before any
        // spring is tested.
        for (ClothCollider* c : skirt_.colliders) c->IndepedentSpringCollideCalculation();
        for (int c = 0; c < kChains; ++c) {
            for (int d = 0; d < kBones; ++d) {
                FlatParticle& a = particles_[static_cast<size_t>(c * kBones + d)];
                FlatParticle& b = particles_[static_cast<size_t>(((c + 1) % kChains) * kBones + d)];
                for (ClothCollider* collider : skirt_.colliders) {
                    // These read the bones, which stay as they are throughout this function, so a
                    // spring's normal is the same for every collider. Only currPos carries a push
                    // on to the next collider and to the other spring that shares the particle;
                    // the rotateParent() pass in Step() brings the bones after it.
                    const Vector3 pa = at(a.bone), pb = at(b.bone);
                    const Vector3 normal = Vector3::Cross(pb - pa, at(a.parentBone) - pb).normalized();
                    const SpringFallback moved = collider->CollideConstraint(a.currPos, b.currPos, a.prevPos, b.prevPos, normal);
                    a.currPos = moved.fallbackPositionA;
                    lengthConstraint(a);
                    b.currPos = moved.fallbackPositionB;
                    lengthConstraint(b);
                }
            }
        }
    }

    void correct(FlatParticle& p) {
        const Vector3 bone = at(p.parentBone);
        const Vector3 v = p.currPos - bone;
        const float vv = v.sqrMagnitude();
        // A link of almost no length has no axis to twist about, and flatten would divide by
        // nearly zero. Written as a negation, the test also leaves on NaN.
        if (!(vv > Vector3::kEpsilonNormalSqrt)) return;
        // Removes the part of x that lies along the link. With v = (0, -2, 0) and x = (1, 3, 0),
        // the dot product is -6 and vv is 4, so the result is (1, 0, 0).
        const auto flatten = [&](const Vector3& x) { return x - v * (Vector3::Dot(x, v) / vv); };
        const Vector3 target = flatten(Vector3::Cross(v, at(p.neighbor[0]) - at(p.neighbor[1])));
        const Vector3 rest = flatten(bones_[static_cast<size_t>(p.bone)].rotation * p.normal);
        const Quaternion rotation = bones_[static_cast<size_t>(p.parentBone)].rotation;
        // Both vectors are at right angles to the link, so turning one onto the other twists the
        // bone about it. The second call then aims the bone at the particle again, and has to read
        // at(p.bone) after the first turn has moved it.
        setRotation(p.parentBone, Quaternion::FromToRotation(rest, target) * rotation);
        setRotation(p.parentBone, Quaternion::FromToRotation(at(p.bone) - bone, v) *
                                      bones_[static_cast<size_t>(p.parentBone)].rotation);
    }

    // The order matters: separate() needs the animated pose before any particle turns a bone,
    // move() goes down each chain from the top, the springs change positions only, and the second
    // rotateParent() pass turns the bones to match. Twist correction comes last, because it starts
    // from bones that already point at their particles.
    void Step() {
        if (options_.blend) separate();
        for (ClothCollider* c : skirt_.colliders) c->IndepedentBoneCollideCalculation();
        for (FlatParticle& p : particles_) move(p);
        if (options_.springs) pushSprings();
        for (FlatParticle& p : particles_) rotateParent(p);
        if (options_.twist) {
            for (FlatParticle& p : particles_) correct(p);
        }
    }

    const Skirt& skirt_;
    Options options_;
    std::vector<FlatBone> bones_;
    std::vector<FlatParticle> particles_;
    Quaternion prevRootRotate_;
    int frame_ = 0;
};

void BM_FlatClothStep(benchmark::State& state) {
    engine::World world;
    const Options options = optionsOf(state);
    // The engine skirt is still needed for its colliders, its settings and its starting pose. The
    // manager is disabled and this world is not ticked, so FlatSkirt alone does the cloth step.
    Skirt skirt = buildSkirt(options);
    skirt.manager->setEnabled(false);
    FlatSkirt flat(skirt, options);
    for (int i = 0; i < 30; ++i) flat.Frame();
    finish(state, countedallocations::During([&] {
        for (auto _ : state) flat.Frame();
    }));
}

// Gives 2 * 2 * 2 * 3 = 24 runs for each benchmark. The argument names and the minimum time become
// part of each run's name, which nameOf() has to rebuild.
void variants(benchmark::internal::Benchmark* b) {
    b->ArgNames({"colliders", "springs", "blend", "twist"});
    for (int blend : {0, 1}) {
        for (int twist : {0, 1}) {
            for (int springs : {0, 1}) {
                for (int colliders : {0, 4, 8}) b->Args({colliders, springs, blend, twist});
            }
        }
    }
    b->MinTime(0.2);
}
BENCHMARK(BM_ClothStep)->Apply(variants);
BENCHMARK(BM_FlatClothStep)->Apply(variants);

// ---- Summary ------------------------------------------------------------------------------------

std::string nameOf(const char* bench, int colliders, int springs, int blend, int twist) {
    // Has to match the reported name to the letter, as in
    // BM_ClothStep/colliders:4/springs:0/blend:0/twist:0/min_time:0.200. If MinTime in variants()
    // changes, the ending here has to change too, or the lookups find nothing.
    return std::string(bench) + "/colliders:" + std::to_string(colliders) + "/springs:" + std::to_string(springs) +
           "/blend:" + std::to_string(blend) + "/twist:" + std::to_string(twist) + "/min_time:0.200";
}

void summarize(const std::map<std::string, double>& ns) {
    const auto get = [&](const char* bench, int c, int s, int b, int t) {
        const auto found = ns.find(nameOf(bench, c, s, b, t));
        // A run left out by a filter gives NAN, which passes through the arithmetic and shows up
        // in the table instead of a false number.
        return found == ns.end() ? NAN : found->second;
    };
    std::printf("\n%-34s %12s %12s %7s\n", "ns per particle-step", "path", "floor", "ratio");
    for (int b : {0, 1}) {
        for (int t : {0, 1}) {
            for (int s : {0, 1}) {
                for (int c : {0, 4, 8}) {
                    const double path = get("BM_ClothStep", c, s, b, t) / kParticles;
                    const double floor = get("BM_FlatClothStep", c, s, b, t) / kParticles;
                    char label[64];
                    std::snprintf(label, sizeof label, "colliders %d springs %d blend %d twist %d", c, s, b, t);
                    std::printf("%-34s %12.1f %12.1f %7.2f\n", label, path, floor, path / floor);
                }
            }
        }
    }
    // Per test, from the differences: 8 colliders against none, and springs against none.
    std::printf("\n%-34s %12s %12s %7s\n", "ns per test (blend 0, twist 0)", "path", "floor", "ratio");
    const auto perParticleCollider = [&](const char* bench) {
        // Subtracting the run without colliders leaves the cost of the 48 * 8 = 384 tests. For
        // example, 9600 ns against 1920 ns gives 20 ns a test.
        return (get(bench, 8, 0, 0, 0) - get(bench, 0, 0, 0, 0)) / (kParticles * 8.0);
    };
    const auto perSpringCollider = [&](const char* bench) {
        // Takes what springs add with 8 colliders, less what they add with none, so the cost of
        // having springs at all drops out. If they add 10000 ns and 400 ns, the 384 tests cost 25
        // ns each. kParticles stands for the springs here, as there is one for each particle.
        return ((get(bench, 8, 1, 0, 0) - get(bench, 8, 0, 0, 0)) - (get(bench, 0, 1, 0, 0) - get(bench, 0, 0, 0, 0))) /
               (kParticles * 8.0);
    };
    const double pcPath = perParticleCollider("BM_ClothStep"), pcFloor = perParticleCollider("BM_FlatClothStep");
    const double scPath = perSpringCollider("BM_ClothStep"), scFloor = perSpringCollider("BM_FlatClothStep");
    std::printf("%-34s %12.1f %12.1f %7.2f\n", "particle x collider", pcPath, pcFloor, pcPath / pcFloor);
    std::printf("%-34s %12.1f %12.1f %7.2f\n", "spring x collider", scPath, scFloor, scPath / scFloor);
}

}  // namespace

// Written out instead of using BENCHMARK_MAIN, because the summary needs the times that the
// recorder collected during the runs.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RunTimes recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    summarize(recorder.ns);
    benchmark::Shutdown();
    return 0;
}
