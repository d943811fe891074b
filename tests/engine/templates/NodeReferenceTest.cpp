/*
 * Covers references between nodes of one template. In JSON a reference is a path from the root,
 * resolved once the tree is built; Instantiate then moves references that point inside the copied
 * tree over to the copies and leaves those that point outside alone. The Linker component holds
 * three shapes of reference and takes part in both steps: Read hands the paths over, CloneOnto
 * copies the old pointers and RemapReferences redirects them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRemap.h"
#include "engine/templates/GameObjectTemplate.h"
#include "engine/templates/Instantiate.h"
#include "engine/templates/NodeReferences.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using nlohmann::json;

// A component that points at other objects of its tree: a transform, a list of objects and a
// component of its own kind on another node.
class Linker : public engine::Component {
    ENGINE_COMPONENT_TYPE(TemplateLinker)
public:
    Ref<Transform> target;
    std::vector<Ref<GameObject>> nodes;
    Ref<Linker> peer;

    // The copies still point into the source tree when this returns; RemapReferences redirects
    // them afterwards.
    Component* CloneOnto(GameObject& object) const override {
        auto* copy = object.AddComponent<Linker>();
        copy->target = target;
        copy->nodes = nodes;
        copy->peer = peer;
        return copy;
    }
    // A reference member added to the class needs a line here, or its copy keeps pointing at the
    // original's tree.
    void RemapReferences(const engine::ObjectRemap& remap) override {
        remap.Apply(target);
        remap.Apply(nodes);
        remap.Apply(peer);
    }
    static void Read(Component& component, const json& fields, const engine::TemplateAssetLookup&) {
        auto& linker = static_cast<Linker&>(component);
        using namespace engine::templatefields;
        // The path can lead to a node below this one, so do not count on the reference being set
        // when the call returns.
        ReadNode(fields, "target", linker.target);
        ReadNodes(fields, "nodes", linker.nodes);
        ReadNode(fields, "peer", linker.peer);
    }
};

json node(const std::string& path) { return {{"node", path}}; }

class NodeReferences : public testsupport::WorldTest {
protected:
    void SetUp() override { engine::ComponentRegistry::Register<Linker>(&Linker::Read); }

    // The tree is hero, with body/hand and an inactive fx below it. Hero and hand carry a Linker
    // and fx does not, which one of the failing cases relies on.
    static std::shared_ptr<engine::GameObjectTemplate> Make(const json& rootFields, std::string* why = nullptr) {
        const json root = {
            {"name", "hero"},
            {"components", {{{"type", "TemplateLinker"}, {"fields", rootFields}}}},
            {"children",
             {{{"name", "body"},
               {"children", {{{"name", "hand"}, {"components", {{{"type", "TemplateLinker"}}}}}}}},
              {{"name", "fx"}, {"active", false}}}}};
        return engine::GameObjectTemplate::FromJson("hero", root, nullptr, why);
    }
};

TEST_F(NodeReferences, ResolveOnceTheTreeIsBuiltAndFollowTheCopy) {
    const auto tmpl = Make({{"target", node("body/hand")},
                            {"nodes", {node(""), nullptr, node("fx")}},
                            {"peer", node("body/hand")}});
    ASSERT_TRUE(tmpl);
    const auto* source = tmpl->root()->GetComponent<Linker>();
    ASSERT_EQ(source->target.get(), tmpl->root()->transform()->Find("body/hand"));

    GameObject* copy = engine::Instantiate(*tmpl->root());
    const auto* linker = copy->GetComponent<Linker>();
    Transform* hand = copy->transform()->Find("body/hand");
    EXPECT_EQ(linker->target.get(), hand);
    // The null entry keeps its place in the list: three in, three out.
    ASSERT_EQ(linker->nodes.size(), 3u);
    EXPECT_EQ(linker->nodes[0].get(), copy);
    EXPECT_EQ(linker->nodes[1].get(), nullptr);
    EXPECT_EQ(linker->nodes[2].get(), copy->transform()->Find("fx")->gameObject()) << "inactive objects count";
    EXPECT_EQ(linker->peer.get(), hand->gameObject()->GetComponent<Linker>());
}

TEST_F(NodeReferences, OutsideTheCopiedTreeStayWhereTheyPoint) {
    GameObject* world = GameObject::Create("world");
    GameObject* hero = GameObject::Create("hero");
    GameObject* hand = GameObject::Create("hand", hero->transform());
    auto* linker = hero->AddComponent<Linker>();
    linker->target = world->transform();
    // One entry lies inside the copied tree and one outside, so the list must be remapped entry by
    // entry.
    linker->nodes = {hand, world};
    GameObject* copy = engine::Instantiate(*hero);
    const auto* copied = copy->GetComponent<Linker>();
    EXPECT_EQ(copied->target.get(), world->transform());
    EXPECT_EQ(copied->nodes[0].get(), copy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(copied->nodes[1].get(), world);
}

TEST_F(NodeReferences, ThatNameNothingFailTheTemplate) {
    struct Bad {
        json fields;
        const char* reason;
    };
    // The cases are a path that leads nowhere, a node without the wanted component, a plain string
    // in place of a reference and a single reference in place of a list.
    for (const Bad& bad : {Bad{{{"target", node("body/foot")}}, "no object at 'body/foot'"},
                           Bad{{{"peer", node("fx")}}, "object 'fx' has no TemplateLinker"},
                           Bad{{{"target", "body"}}, "a reference {\"node\""},
                           Bad{{{"nodes", node("body")}}, "a list of object references"}}) {
        std::string why;
        EXPECT_FALSE(Make(bad.fields, &why)) << bad.fields.dump();
        EXPECT_NE(why.find(bad.reason), std::string::npos) << why;
    }
}

}  // namespace
