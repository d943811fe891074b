/*
 * Checks that JSON payloads become GameObject trees that serve as templates: built with all their
 * values, yet kept outside the scene and never woken. Most cases load through a real bundle file,
 * so references between assets are resolved by the bundle, while others call FromJson or Decode
 * with a lookup of their own. Probe components write their callbacks to a shared journal, and an
 * empty journal is the proof that a template stayed asleep. Lifetime is watched through Ref
 * handles, which turn false once their object is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/templates/GameObjectTemplate.h"
#include "tests/engine/templates/TemplateProbe.h"
#include "tests/support/EngineLogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldTest.h"

using engine::AssetType;
using engine::GameObject;
using engine::GameObjectTemplate;
using nlohmann::json;
using templateprobe::Probe;

namespace {

using Bytes = std::vector<std::uint8_t>;

// AddRaw and Decode take payloads as bytes, so JSON text is converted here.
Bytes bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Covers a reference to another asset, a grandchild found by path, an inactive child and a child
// with a rect. It is parsed during static initialisation, so a typing mistake in the literal
// throws before any test runs.
const json kHero = json::parse(R"({
  "name": "Hero", "layer": 5, "tag": "Player",
  "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
  "components": [
    {"type": "TemplateProbe", "fields": {"label": "root", "count": 7, "ref": {"asset": "skin", "kind": "Texture"}}},
    {"type": "TemplateMarker"}
  ],
  "children": [
    {"name": "body", "children": [
      {"name": "arm", "tag": "Limb", "components": [{"type": "TemplateProbe", "fields": {"label": "arm"}}]}
    ]},
    {"name": "hidden", "active": false, "components": [{"type": "TemplateProbe", "fields": {"label": "hidden"}}]},
    {"name": "badge", "rect": true, "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
     "sizeDelta": [40, 20], "position": [5, -5, 0.5]}
  ]
})");

// Looks for a fragment in the captured messages, so a test need not spell out the full text or
// know its position in the log.
bool containsMessage(const testsupport::EngineLogCapture& log, const std::string& part) {
    const auto messages = log.messages();
    return std::any_of(messages.begin(), messages.end(),
                       [&](const auto& m) { return m.condition.find(part) != std::string::npos; });
}

// A bundle on disk whose template is listed before the texture it refers to.
class TemplateBundle : public testsupport::WorldTest {
protected:
    void SetUp() override {
        templateprobe::Register();
        // The journal is shared by all tests in the process, so entries from an earlier one would
        // spoil the checks for emptiness.
        templateprobe::Events().clear();
        const std::string path = (dir.path() / "heroes.bytes").string();
        // This template's component refers to the asset "loop", which is the template itself. The
        // extra braces make "components" an array holding one object.
        const json loop = {{"components", {{{"type", "TemplateProbe"},
                                            {"fields", {{"ref", {{"asset", "loop"}, {"kind", "GameObject"}}}}}}}}};
        const json broken = {{"components", {{{"type", "Nope"}}}}};
        engine::BundleWriter()
            .AddRaw("hero", AssetType::GameObject, bytesOf(kHero.dump()))
            .AddTexture2D("skin", 1, 1, Bytes{1, 2, 3, 4})
            .AddRaw("loop", AssetType::GameObject, bytesOf(loop.dump()))
            .AddRaw("broken", AssetType::GameObject, bytesOf(broken.dump()))
            .WriteTo(path);
        bundle = engine::AssetBundle::LoadFromFile(path);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the bundle without checking it.
        ASSERT_TRUE(bundle);
    }

    // Asks the bundle afresh on each call. The cast gives null both when the load fails and when
    // the asset is of another class, so callers check the result first.
    std::shared_ptr<GameObjectTemplate> hero() {
        return std::dynamic_pointer_cast<GameObjectTemplate>(bundle->LoadAsset("hero", AssetType::GameObject));
    }

    // Declared before the bundle, so it is destroyed after it: the bundle is released while its
    // directory still exists.
    testsupport::TempDir dir;
    std::shared_ptr<engine::AssetBundle> bundle;
};

TEST_F(TemplateBundle, LoadsTheTreeWithItsValuesAndAReferenceListedAfterIt) {
    const auto tmpl = hero();
    ASSERT_TRUE(tmpl);
    GameObject* root = tmpl->root();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isTemplate());
    EXPECT_EQ(root->name(), "Hero");
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->transform()->localPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(root->transform()->localEulerAngles(), (engine::Vector3{0, 90, 0}));
    EXPECT_EQ(root->transform()->localScale(), (engine::Vector3{2, 2, 2}));

    ASSERT_EQ(root->transform()->childCount(), 3);
    EXPECT_EQ(root->transform()->GetChild(0)->name(), "body");
    EXPECT_EQ(root->transform()->GetChild(1)->name(), "hidden");
    EXPECT_EQ(root->transform()->GetChild(2)->name(), "badge");
    EXPECT_FALSE(root->transform()->GetChild(1)->gameObject()->activeSelf());
    EXPECT_EQ(root->transform()->Find("body/arm")->gameObject()->tag(), "Limb");

    auto* probe = root->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->label, "root");
    EXPECT_EQ(probe->count, 7);
    // Pointer equality: the reference leads to the same object the bundle hands out, not to a
    // second decoded texture.
    EXPECT_EQ(probe->ref, bundle->LoadAsset("skin", AssetType::Texture2D)) << "the bundle's own texture object";
    EXPECT_NE(root->GetComponent("TemplateMarker"), nullptr);

    // The "rect" flag decides which transform class a node gets. The cast succeeds for the badge
    // and, further down, must fail for the root, which has no such flag.
    auto* badge = dynamic_cast<engine::RectTransform*>(root->transform()->GetChild(2));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->pivot(), (engine::Vector2{0, 1}));
    EXPECT_EQ(badge->sizeDelta(), (engine::Vector2{40, 20}));
    EXPECT_EQ(badge->localPosition(), (engine::Vector3{5, -5, 0.5f}));
    EXPECT_EQ(dynamic_cast<engine::RectTransform*>(root->transform()), nullptr);

    EXPECT_EQ(hero(), tmpl) << "one template object per asset";
}

// Every way of finding or running scene objects is tried on the template: by name, path and tag,
// the world's lists, switching it off and on, frames, and clearing the scene.
TEST_F(TemplateBundle, StaysOutOfTheSceneAndIsNeverWoken) {
    const auto tmpl = hero();
    ASSERT_TRUE(tmpl);
    GameObject* root = tmpl->root();
    // Gives the searches and the live list something real to go through, and explains the single
    // root object expected below.
    GameObject::Create("scene object");

    EXPECT_EQ(GameObject::Find("Hero"), nullptr);
    EXPECT_EQ(GameObject::Find("arm"), nullptr);
    EXPECT_EQ(GameObject::Find("Hero/body/arm"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Limb").empty());
    for (GameObject* object : world.liveObjects()) EXPECT_FALSE(object->isTemplate()) << object->name();
    EXPECT_EQ(world.rootObjects().size(), 1u);

    // On a scene object, going from inactive to active would wake the components; here it must
    // leave the journal empty.
    root->SetActive(false);
    root->SetActive(true);
    Frames(3);
    world.ClearScene();
    Frames(1);
    EXPECT_TRUE(templateprobe::Events().empty());
    // The true argument includes inactive objects, so the probe under "hidden" is checked as well.
    for (Probe* probe : root->GetComponentsInChildren<Probe>(true)) {
        EXPECT_FALSE(probe->awoken());
        EXPECT_EQ(probe->updates, 0);
    }
    EXPECT_EQ(tmpl->root(), root) << "clearing the scene leaves templates alone";
    EXPECT_TRUE(world.rootObjects().empty());
}

// Parenting is tried in both directions, and each attempt is refused with one logged error and no
// change to either tree. The capture starts after the template has loaded, so the count of 2
// covers just these calls.
TEST_F(TemplateBundle, TemplateAndSceneObjectsDoNotMix) {
    const auto tmpl = hero();
    ASSERT_TRUE(tmpl);
    testsupport::EngineLogCapture log;
    GameObject* sceneObject = GameObject::Create("outsider");
    sceneObject->transform()->SetParent(tmpl->root()->transform());
    tmpl->root()->transform()->SetParent(sceneObject->transform());
    EXPECT_EQ(sceneObject->transform()->parent(), nullptr);
    EXPECT_EQ(tmpl->root()->transform()->parent(), nullptr);
    EXPECT_EQ(tmpl->root()->transform()->childCount(), 3);
    EXPECT_EQ(log.count(engine::LogType::Error), 2u);
}

TEST_F(TemplateBundle, UnloadingTheAssetDestroysTheTreeWithoutCallbacks) {
    auto tmpl = hero();
    ASSERT_TRUE(tmpl);
    engine::Ref<Probe> armProbe = tmpl->root()->transform()->Find("body/arm")->gameObject()->GetComponent<Probe>();
    engine::Ref<GameObject> root = tmpl->root();

    // With false the bundle lets go but leaves loaded objects alone, so the tree survives this
    // call and the frame after it.
    bundle->Unload(false);
    EXPECT_TRUE(root) << "without unloading its objects the template stays usable";
    Frames(1);
    EXPECT_TRUE(armProbe);

    const engine::Ref<GameObject> kept = tmpl->root();
    // Takes effect at once, with no frame in between, unlike destroying a scene object. The shared
    // pointer still keeps the template object itself in memory, which is why it can be asked
    // afterwards whether it is destroyed.
    engine::Object::Destroy(tmpl.get());
    EXPECT_TRUE(tmpl->IsDestroyed());
    EXPECT_EQ(tmpl->root(), nullptr);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(armProbe);
    EXPECT_TRUE(templateprobe::Events().empty()) << "a template's components get no OnDestroy";
}

TEST_F(TemplateBundle, UnloadingWithItsObjectsDestroysTheTreeAtOnce) {
    auto tmpl = hero();
    ASSERT_TRUE(tmpl);
    engine::Ref<GameObject> arm = tmpl->root()->transform()->Find("body/arm")->gameObject();
    bundle->Unload(true);
    EXPECT_TRUE(tmpl->IsDestroyed());
    EXPECT_EQ(tmpl->root(), nullptr);
    EXPECT_FALSE(arm);
    // The tree is already gone when the last local holder is dropped; neither this nor the next
    // frame may try to free it again.
    tmpl.reset();
    Frames(1);
}

// Decoding "loop" asks the bundle for "loop" while it is still being decoded. Unless the ring is
// noticed, that would recurse without end. The load gives null and a message, and the bundle must
// not be left in a state that blocks later loads.
TEST_F(TemplateBundle, ARingOfReferencesIsCutAndReported) {
    testsupport::EngineLogCapture log;
    EXPECT_EQ(bundle->LoadAsset("loop", AssetType::GameObject), nullptr);
    EXPECT_TRUE(containsMessage(log, "'loop' refers back to itself"));
    EXPECT_TRUE(hero()) << "the bundle goes on serving its other assets";
}

TEST_F(TemplateBundle, AnUnknownComponentFailsTheLoadWithTheReason) {
    testsupport::EngineLogCapture log;
    EXPECT_EQ(bundle->LoadAsset("broken", AssetType::GameObject), nullptr);
    // The message gathers context on its way out: the asset, then the object, then the cause. The
    // object is called 'broken' as well because a root without a name takes the asset's name.
    EXPECT_TRUE(containsMessage(log, "asset 'broken' does not decode: object 'broken': component type 'Nope' is not registered"));
}

// The scene object is the last holder of template A, whose component is the last holder of B:
// freeing the scene object at the end of the frame frees both trees in the same flush.
TEST_F(TemplateBundle, TemplatesHeldOnlyByASceneObjectGoWithIt) {
    std::string why;
    // Finds nothing, which is enough here because neither payload names an asset; the references
    // are set by hand below.
    const auto none = [](const std::string&, const AssetType&) { return std::shared_ptr<engine::Asset>(); };
    auto inner = GameObjectTemplate::FromJson("inner", json::object(), none, &why);
    auto outer = GameObjectTemplate::FromJson(
        "outer", json::parse(R"({"components": [{"type": "TemplateProbe"}]})"), none, &why);
    ASSERT_TRUE(inner && outer) << why;
    outer->root()->GetComponent<Probe>()->ref = inner;
    GameObject* holder = GameObject::Create("holder");
    holder->AddComponent<Probe>()->ref = outer;
    // Taken before the pointers are reset, since afterwards the test has no other way to reach the
    // two trees.
    const engine::Ref<GameObject> innerRoot = inner->root(), outerRoot = outer->root();
    inner.reset();
    // From here the chain is holder, outer, inner, with one owner at each step.
    outer.reset();

    engine::Object::Destroy(holder);
    EXPECT_TRUE(innerRoot && outerRoot) << "freed at the end of the frame, not before";
    // A single frame has to free both: releasing the outer tree drops the last owner of the inner
    // one while the flush is still running.
    Frames(1);
    EXPECT_FALSE(outerRoot);
    EXPECT_FALSE(innerRoot);
    // Another frame shows that nothing was left queued for objects already freed.
    Frames(1);
}

// One refused payload. The label becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores; the reason is a fragment of the expected message.
struct BadTemplate {
    const char* label;
    std::string payload;
    std::string reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadTemplate. Without it, a failure would print the struct as raw bytes.
void PrintTo(const BadTemplate& c, std::ostream* out) { *out << c.label; }

// Wraps an empty node in the given number of parents: nested(2) gives {"children": [{"children":
// [{}]}]}, and nested(0) gives {}.
std::string nested(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"children": [)";
    text += "{}";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

// Values sit at or near the limits where there is one: layer 32 is the first above the allowed 31,
// and 70 levels exceed the limit of 64. A bad node is reported by its path, where a node without a
// name appears as "GameObject", as in 'top/a/GameObject'. Where the rest of a message is not
// fixed, only its prefix is listed.
const std::vector<BadTemplate> kBadTemplates = {
    {"NotJson", "{\"name\": ", "template payload is not JSON"},
    {"RootArray", "[]", "object 'root': a node must be a JSON object"},
    {"NameNotText", R"({"name": 1})", "\"name\" must be a string"},
    {"ComponentWithoutType", R"({"components": [{"fields": {}}]})", "needs its \"type\" name"},
    {"FieldsNotObject", R"({"components": [{"type": "TemplateProbe", "fields": [1]}]})", "\"fields\" must be an object"},
    {"FieldRejected", R"({"components": [{"type": "TemplateProbe", "fields": {"label": 5}}]})",
     "component 'TemplateProbe': \"label\" must be a string"},
    {"FieldShapeThrowsFromJson",
     R"({"components": [{"type": "TemplateProbe", "fields": {"ref": {"asset": "skin"}}}]})",
     "component 'TemplateProbe': "},
    {"MissingAsset",
     R"({"components": [{"type": "TemplateProbe", "fields": {"ref": {"asset": "ghost", "kind": "Texture"}}}]})",
     "names an asset the bundle does not have"},
    {"LayerOutOfRange", R"({"layer": 32})", "\"layer\" must be a whole number from 0 to 31"},
    {"PositionTwoNumbers", R"({"position": [1, 2]})", "\"position\" must be 3 numbers"},
    {"RectMemberWithoutRect", R"({"sizeDelta": [10, 10]})", "\"sizeDelta\" needs \"rect\": true"},
    {"ChildrenNotArray", R"({"children": {}})", "\"children\" must be an array"},
    {"DeepChildNamedByPath", R"({"name": "top", "children": [{"name": "a", "children": [{"active": "yes"}]}]})",
     "object 'top/a/GameObject': \"active\" must be true or false"},
    {"TooDeep", nested(70), "nested deeper than 64 levels"},
};

// WorldTest is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BadTemplates : public testsupport::WorldTest, public ::testing::WithParamInterface<BadTemplate> {
protected:
    void SetUp() override { templateprobe::Register(); }
};

TEST_P(BadTemplates, AreRefusedWithAClearReason) {
    const BadTemplate& c = GetParam();
    std::string why;
    const auto none = [](const std::string&, const AssetType&) { return std::shared_ptr<engine::Asset>(); };
    // Decode is used because it starts from bytes, so text that is not JSON can be covered too.
    // The name "root" passed here is the one that appears in messages about an unnamed root node.
    EXPECT_EQ(GameObjectTemplate::Decode("root", bytesOf(c.payload), none, &why), nullptr);
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    // A payload may fail after some of its nodes were built; none of them may turn up in the
    // world.
    EXPECT_TRUE(world.liveObjects().empty());
}

// The generator turns each label into the test name, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Shapes, BadTemplates, ::testing::ValuesIn(kBadTemplates),
                         [](const auto& info) { return std::string(info.param.label); });

// A plain TEST with no fixture, so no world is set up. Building and destroying a template must
// therefore not depend on one.
TEST(TemplateWithoutWorld, IsBuiltAndDestroyedWithNoWorldAround) {
    templateprobe::Register();
    std::string why;
    // A null lookup is accepted and finds nothing, so the hero fails on its "skin" reference,
    // while the payload below, which has no references, succeeds.
    auto tmpl = GameObjectTemplate::FromJson("solo", kHero, nullptr, &why);
    EXPECT_EQ(tmpl, nullptr) << "the hero's reference finds nothing without a bundle";
    EXPECT_NE(why.find("does not have"), std::string::npos) << why;

    tmpl = GameObjectTemplate::FromJson("solo", json::parse(R"({"children": [{"name": "child"}]})"), nullptr, &why);
    ASSERT_NE(tmpl, nullptr) << why;
    EXPECT_EQ(tmpl->root()->name(), "solo") << "the root is named after the asset by default";
    EXPECT_EQ(tmpl->root()->transform()->GetChild(0)->name(), "child");
    engine::Object::Destroy(tmpl.get());
    EXPECT_EQ(tmpl->root(), nullptr);
}

}  // namespace
