/*
 * Pins down the order in which a behaviour receives its lifecycle calls, and what a handle sees
 * after destruction. Recorder appends the name of each call to a journal, a scenario drives a
 * world through creation, activation, ticks and destruction, and the parameterised test compares
 * the whole journal with the expected list. Some scenarios push a "|" of their own to separate
 * calls made at once from calls made during a tick. The Handles tests then look at references,
 * memory and refused destruction.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/ScriptBehaviour.h"
#include "tests/support/WorldTest.h"

using engine::GameObject;
using engine::Object;
using engine::Ref;

namespace {

using Journal = std::vector<std::string>;

// Writes every lifecycle call it receives into a journal; Update can run an extra action.
class Recorder : public engine::ScriptBehaviour {
public:
    explicit Recorder(Journal& journal) : journal_(journal) {}
    std::function<void(Recorder&)> onUpdate;

    void Awake() override { journal_.push_back("Awake"); }
    void OnEnable() override { journal_.push_back("OnEnable"); }
    void Start() override { journal_.push_back("Start"); }
    void Update() override {
        journal_.push_back("Update");
        // Calling an empty std::function throws, and most scenarios leave this one unset. The
        // entry is written first, so "Update" is in the journal even when the action destroys the
        // object.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { journal_.push_back("LateUpdate"); }
    void OnDisable() override { journal_.push_back("OnDisable"); }
    void OnDestroy() override { journal_.push_back("OnDestroy"); }

private:
    Journal& journal_;
};

struct LifecycleCase {
    const char* name;
    std::function<void(engine::World&, Journal&)> scenario;
    Journal expected;
    // GoogleTest finds this overload by argument-dependent lookup and prints the case name in
    // failure messages instead of the raw bytes of the struct.
    friend void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }
};

// Recorder has no FixedUpdate entry, so the journals don't depend on how many fixed steps fit into
// these 10 ms frames.
void tick(engine::World& world, int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Tick(0.01f);
}

const std::vector<LifecycleCase> kCases = {
    {"CreatedActive",
     [](engine::World& world, Journal& journal) {
         // Awake and OnEnable run inside AddComponent, ahead of the bar. Start waits for the first
         // tick and is not repeated in the second.
         GameObject::Create("a")->AddComponent<Recorder>(journal);
         journal.push_back("|");
         tick(world, 2);
     },
     {"Awake", "OnEnable", "|", "Start", "Update", "LateUpdate", "Update", "LateUpdate"}},
    {"CreatedInactiveThenActivated",
     [](engine::World& world, Journal& journal) {
         GameObject* object = GameObject::Create("a");
         object->SetActive(false);
         object->AddComponent<Recorder>(journal);
         tick(world);
         journal.push_back("|");
         // The earlier tick left no entry, because an inactive object doesn't even get Awake.
         // Activation delivers Awake and OnEnable before SetActive returns, which is why they
         // stand between the two bars.
         object->SetActive(true);
         journal.push_back("|");
         tick(world);
     },
     {"|", "Awake", "OnEnable", "|", "Start", "Update", "LateUpdate"}},
    {"ActivatedThroughItsParent",
     [](engine::World& world, Journal& journal) {
         GameObject* parent = GameObject::Create("parent");
         parent->SetActive(false);
         // The child is never deactivated itself. The inactive parent alone holds back its Awake,
         // and activating the parent releases it.
         GameObject::Create("child", parent->transform())->AddComponent<Recorder>(journal);
         tick(world);
         journal.push_back("|");
         parent->SetActive(true);
         tick(world);
     },
     {"|", "Awake", "OnEnable", "Start", "Update", "LateUpdate"}},
    {"DestroyedInsideItsOwnUpdate",
     [](engine::World& world, Journal& journal) {
         auto* recorder = GameObject::Create("a")->AddComponent<Recorder>(journal);
         // The frame in which the object destroys itself gives it no LateUpdate, and the two
         // frames that follow add nothing.
         recorder->onUpdate = [](Recorder& self) { Object::Destroy(self.gameObject()); };
         tick(world, 3);
     },
     {"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"}},
    {"DestroyedBeforeStart",
     [](engine::World& world, Journal& journal) {
         GameObject* object = GameObject::Create("a");
         object->AddComponent<Recorder>(journal);
         // Destruction comes before the first tick, so Start never runs, yet OnDisable still pairs
         // with the earlier OnEnable.
         Object::Destroy(object);
         tick(world, 2);
     },
     {"Awake", "OnEnable", "OnDisable", "OnDestroy"}},
    {"DestroyedWhileNeverActive",
     [](engine::World& world, Journal& journal) {
         GameObject* object = GameObject::Create("a");
         object->SetActive(false);
         object->AddComponent<Recorder>(journal);
         // OnDestroy arrives even though Awake never ran, so an OnDestroy override can't assume
         // that Awake has set anything up. OnDisable is left out because there was no OnEnable.
         Object::Destroy(object);
         tick(world);
     },
     {"OnDestroy"}},
    {"DisabledComponentStartsWhenEnabled",
     [](engine::World& world, Journal& journal) {
         auto* recorder = GameObject::Create("a")->AddComponent<Recorder>(journal);
         // Disabling before the first tick postpones Start. Enabling again repeats OnEnable but
         // not Awake, and Start then precedes the first Update.
         recorder->setEnabled(false);
         tick(world);
         journal.push_back("|");
         recorder->setEnabled(true);
         tick(world);
     },
     {"Awake", "OnEnable", "OnDisable", "|", "OnEnable", "Start", "Update", "LateUpdate"}},
    {"ChildDestroyedWithItsParent",
     [](engine::World& world, Journal& journal) {
         GameObject* parent = GameObject::Create("parent");
         GameObject::Create("child", parent->transform())->AddComponent<Recorder>(journal);
         tick(world);
         Object::Destroy(parent);
         tick(world);
     },
     {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}},
};

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, CallsArriveInEngineOrder) {
    engine::World world;
    Journal journal;
    GetParam().scenario(world, journal);
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Handles : public testsupport::WorldTest {};

TEST_F(Handles, ReadNullOnceDestroyedAndMemoryLastsUntilFrameEnd) {
    Journal journal;
    GameObject* object = GameObject::Create("a");
    auto* recorder = object->AddComponent<Recorder>(journal);
    Ref<GameObject> objectRef(object);
    Ref<Recorder> recorderRef(recorder);
    // A weak pointer watches the memory without prolonging its life, which a shared pointer would
    // do and so spoil the check below.
    std::weak_ptr<const engine::Object> lifetime = object->weak_from_this();

    Object::Destroy(object);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_FALSE(lifetime.expired()) << "freed before the frame ended";
    EXPECT_EQ(GameObject::Find("a"), nullptr);

    // Destruction has two stages: references and Find stop seeing the object at once, while its
    // memory is released only when the frame ends. Code still running inside a destroyed object
    // relies on that gap.
    Frames(1);
    EXPECT_TRUE(lifetime.expired());
    EXPECT_FALSE(objectRef);
}

TEST_F(Handles, DestroyingAComponentLeavesItsObject) {
    Journal journal;
    GameObject* object = GameObject::Create("a");
    auto* recorder = object->AddComponent<Recorder>(journal);
    Object::Destroy(recorder);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    Frames(1);
    // The one component left is the transform. No frame ran before the destruction, so the journal
    // has no Start.
    EXPECT_EQ(object->components().size(), 1u);
    EXPECT_EQ(journal, (Journal{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
}

TEST_F(Handles, DestroyingATransformIsRefused) {
    GameObject* object = GameObject::Create("a");
    // An object can't be without its transform, so the request has no effect even after a frame
    // has ended.
    Object::Destroy(object->transform());
    Frames(1);
    EXPECT_FALSE(object->transform()->IsDestroyed());
}

}  // namespace
