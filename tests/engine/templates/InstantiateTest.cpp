/*
 * Checks that Instantiate turns a template, or an object already in the scene, into a separate
 * live tree with the same values. Originals are built from JSON by the fixture, copied, and
 * compared node by node by a recursive helper. Probe components write their callbacks to a shared
 * journal, which shows when the copy wakes and in which order: nothing before the whole tree
 * exists, nothing while it is inactive. Refused copies must return null, log an error and leave no
 * trace.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/Instantiate.h"
#include "tests/engine/templates/TemplateProbe.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/WorldTest.h"

using engine::AssetType;
using engine::GameObject;
using engine::GameObjectTemplate;
using engine::Instantiate;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;
using templateprobe::Events;
using templateprobe::Probe;

namespace {

using Journal = std::vector<std::string>;

// Values differ between nodes so that a mix-up shows: "body" has layer 3 under a root with layer
// 5, and the badge's anchors differ from each other on x.
const char* const kHero = R"({
  "name": "Hero", "layer": 5, "tag": "Player",
  "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
  "components": [
    {"type": "TemplateProbe", "fields": {"label": "root", "count": 7, "ref": {"asset": "skin", "kind": "Texture"}}},
    {"type": "TemplateMarker"}
  ],
  "children": [
    {"name": "body", "layer": 3, "children": [
      {"name": "arm", "tag": "Limb", "components": [{"type": "TemplateProbe", "fields": {"label": "arm"}}]}
    ]},
    {"name": "hidden", "active": false, "components": [{"type": "TemplateProbe", "fields": {"label": "hidden"}}]},
    {"name": "badge", "rect": true, "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
     "sizeDelta": [40, 20], "position": [5, -5, 0.5]}
  ]
})";

class InstantiateCopies : public testsupport::WorldTest {
protected:
    void SetUp() override {
        templateprobe::Register();
        // The journal outlives a test, so it is emptied before anything is copied.
        Events().clear();
        skin = std::make_shared<engine::Texture2D>("skin", 1, 1, std::vector<std::uint8_t>{1, 2, 3, 4});
        tmpl = make(kHero);
        ASSERT_TRUE(tmpl);
    }

    std::shared_ptr<GameObjectTemplate> make(const std::string& text) {
        // Stands in for a bundle. The payload asks for kind "Texture" while the object is a
        // Texture2D, so the kind is tested with IsA and not for equality.
        const auto lookup = [this](const std::string& name, const AssetType& kind) -> std::shared_ptr<engine::Asset> {
            return name == "skin" && skin->IsA(kind) ? skin : nullptr;
        };
        std::string why;
        auto made = GameObjectTemplate::FromJson("hero", json::parse(text), lookup, &why);
        // Not a fatal check: those return without a value and cannot be used in a function that
        // returns one. Callers assert on the result themselves.
        EXPECT_TRUE(made) << why;
        return made;
    }

    std::shared_ptr<engine::Texture2D> skin;
    std::shared_ptr<GameObjectTemplate> tmpl;
};

// Compares the objects and their transforms, then recurses into the children in order; components
// are left to the tests. Each level adds its name to the trace, so a failure shows the path to the
// node. A fatal check here ends just the current call, not the test.
void expectSameTree(const GameObject& original, const GameObject& copy) {
    SCOPED_TRACE(original.name());
    EXPECT_FALSE(copy.isTemplate());
    EXPECT_EQ(copy.name(), original.name());
    EXPECT_EQ(copy.activeSelf(), original.activeSelf());
    EXPECT_EQ(copy.layer(), original.layer());
    EXPECT_EQ(copy.tag(), original.tag());
    const engine::Transform& from = *original.transform();
    const engine::Transform& to = *copy.transform();
    EXPECT_EQ(to.localPosition(), from.localPosition());
    EXPECT_EQ(to.localEulerAngles(), from.localEulerAngles());
    EXPECT_EQ(to.localScale(), from.localScale());
    const auto* rectFrom = dynamic_cast<const engine::RectTransform*>(&from);
    const auto* rectTo = dynamic_cast<const engine::RectTransform*>(&to);
    // Both transforms must be rects or neither. Being fatal, it also protects the block below,
    // which dereferences the copy's rect after testing the original's.
    ASSERT_EQ(rectTo != nullptr, rectFrom != nullptr);
    if (rectFrom != nullptr) {
        EXPECT_EQ(rectTo->anchorMin(), rectFrom->anchorMin());
        EXPECT_EQ(rectTo->anchorMax(), rectFrom->anchorMax());
        EXPECT_EQ(rectTo->pivot(), rectFrom->pivot());
        EXPECT_EQ(rectTo->sizeDelta(), rectFrom->sizeDelta());
        EXPECT_EQ(rectTo->anchoredPosition(), rectFrom->anchoredPosition());
    }
    // Checked before the loop, which indexes the copy's children by the original's count.
    ASSERT_EQ(to.childCount(), from.childCount());
    for (int i = 0; i < from.childCount(); ++i) expectSameTree(*from.GetChild(i)->gameObject(), *to.GetChild(i)->gameObject());
}

TEST_F(InstantiateCopies, ATemplateBecomesALiveSceneTreeWithItsValues) {
    const GameObject& original = *tmpl->root();
    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &original);
    expectSameTree(original, *copy);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("Hero"), copy);
    EXPECT_EQ(GameObject::Find("Hero/body/arm"), copy->transform()->Find("body/arm")->gameObject());
    // The copy's children must not be listed as roots, so the list holds one object.
    EXPECT_EQ(world.rootObjects(), std::vector<GameObject*>{copy});

    auto* probe = copy->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_NE(probe, original.GetComponent<Probe>());
    EXPECT_EQ(probe->label, "root");
    EXPECT_EQ(probe->count, 7);
    EXPECT_EQ(probe->ref, skin) << "assets are shared, not copied";
    EXPECT_EQ(copy->GetComponent("TemplateMarker"), nullptr) << "a component that does not copy itself stays behind";
    // The probes on the root, "arm" and the inactive "hidden", which the true argument includes.
    EXPECT_EQ(copy->GetComponentsInChildren<Probe>(true).size(), 3u);
}

TEST_F(InstantiateCopies, ComponentsWakeOnceTheWholeCopyIsBuilt) {
    GameObject* copy = Instantiate(*tmpl->root());
    ASSERT_NE(copy, nullptr);
    // Parents come before children, and each component gets Awake and OnEnable together before the
    // next one starts. The probe under "hidden" is absent because its object is inactive.
    EXPECT_EQ(Events(), (Journal{"Awake root", "OnEnable root", "Awake arm", "OnEnable arm"}));
    // Recorded by the root's probe in its own Awake, the first callback of all. A count of 3 means
    // the children and their components were already in place by then.
    EXPECT_EQ(copy->GetComponent<Probe>()->probesInTreeAtAwake, 3);
    Events().clear();
    Frames(1);
    // Start is not part of Instantiate; it arrives with the next frame.
    EXPECT_EQ(Events(), (Journal{"Start root", "Start arm"}));
    EXPECT_EQ(copy->transform()->Find("hidden")->gameObject()->GetComponent<Probe>()->awoken(), false);
    // Copying must not wake the original.
    for (Probe* probe : tmpl->root()->GetComponentsInChildren<Probe>(true)) EXPECT_FALSE(probe->awoken());
}

TEST_F(InstantiateCopies, UnderAParentTheLocalPoseIsKeptAndAnInactiveParentHoldsTheWaking) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->setLocalPosition({10, 0, 0});
    parent->SetActive(false);
    GameObject* copy = Instantiate(*tmpl->root(), parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    // The local position is taken over as it is. Keeping the world position instead would give a
    // different value, because the parent stands at x = 10.
    EXPECT_EQ(copy->transform()->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_TRUE(Events().empty());

    // The copy was active itself and waited just for its parent, so it wakes inside this call,
    // without a frame.
    parent->SetActive(true);
    EXPECT_EQ(Events(), (Journal{"Awake root", "OnEnable root", "Awake arm", "OnEnable arm"}));
}

// The copy keeps the original's inactive flag, so not even a frame wakes it; the callbacks come
// when the test activates it.
TEST_F(InstantiateCopies, AnInactiveOriginalGivesAnInactiveCopy) {
    const auto sleeping = make(R"({"name": "sleeper", "active": false,
                                   "components": [{"type": "TemplateProbe", "fields": {"label": "s"}}]})");
    ASSERT_TRUE(sleeping);
    GameObject* copy = Instantiate(*sleeping->root());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());
    Frames(1);
    EXPECT_TRUE(Events().empty());
    copy->SetActive(true);
    EXPECT_EQ(Events(), (Journal{"Awake s", "OnEnable s"}));
}

TEST_F(InstantiateCopies, ASceneObjectCopiesWithItsCurrentValues) {
    GameObject* first = Instantiate(*tmpl->root());
    ASSERT_NE(first, nullptr);
    first->GetComponent<Probe>()->label = "changed";
    first->transform()->setLocalPosition({7, 7, 7});
    auto* badge = dynamic_cast<engine::RectTransform*>(first->transform()->Find("badge"));
    ASSERT_NE(badge, nullptr);
    badge->setAnchoredPosition(Vector2{3, 4});
    // The object is freed at the end of the frame, but it already no longer counts as a child. The
    // comparison below relies on that, since it expects equal child counts in both trees.
    engine::Object::Destroy(first->transform()->Find("hidden")->gameObject());

    GameObject* second = Instantiate(*first);
    ASSERT_NE(second, nullptr);
    expectSameTree(*first, *second);
    EXPECT_EQ(second->GetComponent<Probe>()->label, "changed");
    EXPECT_EQ(second->transform()->childCount(), 2) << "a child destroyed this frame is not copied";
}

TEST_F(InstantiateCopies, RefusesADestroyedOriginalOrAParentThatIsNotALiveSceneObject) {
    testsupport::EngineLogCapture log;
    GameObject* gone = GameObject::Create("gone");
    engine::Object::Destroy(gone);
    // The reference is still valid because no frame has run since Destroy; the object is merely
    // marked as destroyed.
    EXPECT_EQ(Instantiate(*gone), nullptr);

    const auto other = make(R"({"name": "other"})");
    // A template's transform as parent would put a live copy inside a tree that is kept out of the
    // scene.
    EXPECT_EQ(Instantiate(*tmpl->root(), other->root()->transform()), nullptr);

    GameObject* deadParent = GameObject::Create("dead parent");
    engine::Object::Destroy(deadParent);
    EXPECT_EQ(Instantiate(*tmpl->root(), deadParent->transform()), nullptr);

    // One error for each of the three refusals. The empty journal and the child count of 0 show
    // that no partial copy was woken or attached.
    EXPECT_EQ(log.count(engine::LogType::Error), 3u);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(other->root()->transform()->childCount(), 0);
}

}  // namespace
