/*
 * Lets scripts build, move, search and destroy scene objects, and compares what they see with the
 * native objects. The fixture hands its C++ pointers to Lua as globals, so both sides work on the
 * same objects: a script changes something and C++ reads it back, or the other way round. Tests of
 * misuse expect a reported error, a nil result and a script that goes on to its next statement.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "tests/support/CoreExportsFixture.h"

namespace {

using engine::GameObject;
using engine::LineRenderer;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using luatest::Contains;

// An object `go` with its transform `t` and a line renderer `line`, as globals.
class SceneExportsTest : public coretest::CoreExportsTest {
protected:
    // The transform and the line renderer belong to the same object, so a helper called on `go`,
    // `t` or `line` moves one and the same transform.
    void SetUp() override {
        object = GameObject::Create("cube");
        line = object->AddComponent<LineRenderer>();
        SetGlobal("go", object);
        SetGlobal("t", object->transform());
        SetGlobal("line", line);
    }

    // root/child/leaf, and root/other; the leaf carries a line renderer.
    void BuildTree() {
        // Creation order sets the sibling order: "child" gets index 0 and "other" index 1, which
        // the index-based tests depend on.
        root = GameObject::Create("root");
        GameObject* child = GameObject::Create("child", root->transform());
        GameObject::Create("other", root->transform());
        leaf = GameObject::Create("leaf", child->transform());
        leafLine = leaf->AddComponent<LineRenderer>();
        SetGlobal("root", root);
        SetGlobal("leaf", leaf);
        SetGlobal("leafLine", leafLine);
    }

    // The engine owns these objects and the fixture deletes none of them. The last three stay null
    // until BuildTree has run.
    GameObject* object = nullptr;
    LineRenderer* line = nullptr;
    GameObject* root = nullptr;
    GameObject* leaf = nullptr;
    LineRenderer* leafLine = nullptr;
};

struct SetterCase {
    const char* code;
    Vector3 expected;
};

// The same helper family on its three receivers, in both argument forms where the receiver has them.
TEST_F(SceneExportsTest, PositionSettersOnEveryReceiver) {
    // X, Y and Z with an argument replace one coordinate: (1, 2, 3) followed by t:X(5) gives (5,
    // 2, 3). AddLocalPosition adds per axis, so (1, 2, 3) plus (1, 1, -1) gives (2, 3, 2). The
    // cube has no parent, so setting its world position gives the same local position.
    const std::vector<SetterCase> cases = {
        {"t:SetLocalPosition(1, 2, 3)", {1, 2, 3}},
        {"t:SetLocalPosition({x = 4, y = 5, z = 6})", {4, 5, 6}},
        {"Transform.SetLocalPosition(t, Vector3.New(7, 8, 9))", {7, 8, 9}},
        {"go:SetLocalPosition(1, 2, 3)", {1, 2, 3}},
        {"go:SetLocalPosition(Vector3.New(3, 2, 1))", {3, 2, 1}},
        {"line:SetLocalPosition(6, 5, 4)", {6, 5, 4}},
        {"t:SetLocalPosition(1, 2, 3); t:X(5)", {5, 2, 3}},
        {"go:SetLocalPosition(1, 2, 3); go:Y(7)", {1, 7, 3}},
        {"line:SetLocalPosition(1, 2, 3); line:Z(9)", {1, 2, 9}},
        {"go:SetLocalPosition(1, 2, 3); go:AddLocalPosition(1, 1, -1)", {2, 3, 2}},
        {"t.localPosition = {x = 1, y = 0, z = 0}; go:SetWorldPosition(4, 4, 4)", {4, 4, 4}},
    };
    for (const SetterCase& c : cases) {
        // Several cases expect the same vector. Without the reset, a setter that did nothing could
        // pass on the result of an earlier case.
        object->transform()->setLocalPosition({0, 0, 0});
        RunClean(c.code);
        EXPECT_EQ(object->transform()->localPosition(), c.expected) << c.code;
    }
}

TEST_F(SceneExportsTest, CoordinateGettersReadTheLocalPosition) {
    // The same X, Y and Z act as getters when they are called without an argument. Each is read
    // here through a different receiver.
    RunClean(R"(
        t:SetLocalPosition(1, 2, 3)
        x, y, z = t:X(), go:Y(), line:Z()
        p = t.localPosition
    )");
    EXPECT_EQ(Global<float>("x"), 1.0f);
    EXPECT_EQ(Global<float>("y"), 2.0f);
    EXPECT_EQ(Global<float>("z"), 3.0f);
    EXPECT_EQ(Global<Vector3>("p"), (Vector3{1, 2, 3}));
}

TEST_F(SceneExportsTest, RotationAndScaleHelpersTakeEulerOrQuaternion) {
    // Three numbers are taken as Euler angles in degrees, and a table with a w field as a
    // quaternion. The one used here is the identity, so it must undo the 90 degree turn.
    RunClean(R"(
        go:SetLocalScale(2, 3, 4)
        t:SetLocalRotation(0, 90, 0)
        fromEuler = t.localEulerAngles
        go:SetLocalRotation({x = 0, y = 0, z = 0, w = 1})
        fromQuaternion = t.localEulerAngles
    )");
    EXPECT_EQ(object->transform()->localScale(), (Vector3{2, 3, 4}));
    // Angles pass through a quaternion and back, which rounds them, so an exact comparison would
    // be too strict.
    EXPECT_NEAR(Global<Vector3>("fromEuler")->y, 90.0f, 1e-3f);
    EXPECT_NEAR(Global<Vector3>("fromQuaternion")->y, 0.0f, 1e-3f);
}

// Anchors come maximum first; the object, component and rect receivers all reach them.
TEST_F(SceneExportsTest, RectSettersOnARectTransform) {
    // Adding a RectTransform replaces the panel's plain transform, which `promoted` checks by
    // comparing the two. SetOffset(1, 2, 3, 4) puts (1, 2) in offsetMax and (3, 4) in offsetMin.
    // Size and anchored position are read before that call, because the offsets describe the same
    // rectangle. The last line calls SetAnchor on an object without a RectTransform, which must
    // pass without an error.
    RunClean(R"(
        panel = GameObject.New("panel")
        rect = panel:AddComponent("RectTransform")
        rect:SetAnchor(1, 1, 0, 0)
        promoted = panel.transform == rect and panel:GetComponent("Transform") == rect
        rect:SetSizeDelta(30, 40)
        size = rect.sizeDelta
        rect:SetAnchoredPosition(5, 6)
        anchored = rect.anchoredPosition
        panel:SetOffset(1, 2, 3, 4)
        maxOffset, minOffset = rect.offsetMax, rect.offsetMin
        width = rect.rect.width
        go:SetAnchor(1, 1, 0, 0)
    )");
    // The cast gives null if the panel still had a plain transform, and the assertion below stops
    // the test in that case.
    auto* rect = dynamic_cast<RectTransform*>(GameObject::Find("panel")->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(Global<bool>("promoted"), true);
    EXPECT_EQ(rect->anchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(rect->anchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(Global<Vector2>("anchored"), (Vector2{5, 6}));
    EXPECT_EQ(Global<Vector2>("size"), (Vector2{30, 40}));
    EXPECT_EQ(Global<Vector2>("maxOffset"), (Vector2{1, 2}));
    EXPECT_EQ(Global<Vector2>("minOffset"), (Vector2{3, 4}));
    EXPECT_EQ(Global<float>("width"), rect->rect().width);
}

// An empty `name` means that the call must give nil.
struct ChildCase {
    const char* call;
    std::optional<std::string> name;
};

TEST_F(SceneExportsTest, GetChildGivesTheChildObjectOrNilOutsideTheRange) {
    BuildTree();
    // The root has two children, so 0 and 1 are valid and 2 lies just past the end. An index out
    // of range, negative ones included, gives nil without a reported error.
    const std::vector<ChildCase> cases = {
        {"root:GetChild(0)", "child"},       {"root:GetChild(1)", "other"},
        {"root:GetChild(2)", std::nullopt},  {"root:GetChild(-1)", std::nullopt},
        {"root.transform:GetChild(1)", "other"}, {"root.transform:GetChild(2)", std::nullopt},
        {"leaf:GetChild(0)", std::nullopt},
    };
    for (const ChildCase& c : cases) {
        // activeSelf belongs to objects and not to transforms, so this tells whether GetChild on a
        // transform also gives the child's object.
        RunClean(std::string("found = ") + c.call + "; isObject = found == nil or found.activeSelf ~= nil");
        EXPECT_EQ(Global<bool>("isObject"), true) << c.call;
        if (c.name) {
            // The value is converted while it is still on the stack and popped right after, so the
            // stack is level again before an assertion can leave the test.
            LuaCall::PushGlobal(L, "found");
            GameObject* found = LuaValue<GameObject*>::Check(L, -1).value_or(nullptr);
            lua_pop(L, 1);
            ASSERT_NE(found, nullptr) << c.call;
            EXPECT_EQ(found->name(), *c.name) << c.call;
        } else {
            EXPECT_TRUE(IsNil("found")) << c.call;
        }
    }
}

TEST_F(SceneExportsTest, FindAndComponentsByName) {
    BuildTree();
    // GameObject.Find takes a path from the top of the scene, whereas NodeByName and
    // ComponentByName start below their receiver. A component type may be given by name or as its
    // class table. Asking for the base type "Component" gives the transform, ahead of the line
    // renderer added later. positionCount is set first so that points 0 and 1 exist when they are
    // written.
    RunClean(R"(
        foundRoot = GameObject.Find("root") == root
        foundLeaf = GameObject.Find("root/child/leaf") == leaf
        missing = GameObject.Find("root/nope") == nil
        node = root:NodeByName("child/leaf") == leaf.transform
        byName = root:ComponentByName("child/leaf", "LineRenderer") == leafLine
        byClass = root.transform:ComponentByName("child/leaf", LineRenderer) == leafLine
        noPath = root:ComponentByName("child/nope", "LineRenderer") == nil
        absent = root:GetComponent("LineRenderer") == nil
        viaBase = leaf:GetComponent("Component") == leaf.transform
        listed = #leaf:ComponentsByName("LineRenderer")
        leafLine.positionCount = 2
        leafLine:SetPosition(0, 1, 2, 3)
        leafLine:SetPosition(1, {x = 4, y = 5, z = 6})
        second = leafLine:GetPosition(1)
    )");
    for (const char* check : {"foundRoot", "foundLeaf", "missing", "node", "byName", "byClass", "noPath", "absent", "viaBase"}) {
        EXPECT_EQ(Global<bool>(check), true) << check;
    }
    // The plural form gives a Lua list, whose length is taken with #.
    EXPECT_EQ(Global<int>("listed"), 1);
    EXPECT_EQ(leafLine->GetPosition(0), (Vector3{1, 2, 3}));
    EXPECT_EQ(Global<Vector3>("second"), (Vector3{4, 5, 6}));
}

TEST_F(SceneExportsTest, ComponentsAddedFromScriptsAreRealComponents) {
    // The type is given once as a name and once as a class, and both must lead to the same
    // component. Adding DontDestroyOnLoad takes effect on the object itself, as the last check
    // shows.
    RunClean(R"(
        made = GameObject.New("made")
        added = made:AddComponent("LineRenderer")
        again = made.transform:GetComponent(LineRenderer) == added
        added.positionCount = 3
        kept = made:AddComponent(DontDestroyOnLoad) ~= nil
    )");
    GameObject* made = GameObject::Find("made");
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->GetComponent<LineRenderer>(), nullptr);
    EXPECT_EQ(made->GetComponent<LineRenderer>()->positionCount(), 3);
    EXPECT_EQ(Global<bool>("again"), true);
    EXPECT_EQ(Global<bool>("kept"), true);
    EXPECT_TRUE(made->keptAcrossScenes());
}

// `message` is the part of the report that must appear in it, not the full text.
struct TypeMisuse {
    const char* code;
    const char* message;
};

// A type that names no component, or one scripts may not add, is reported against its argument;
// the call gives nil and the script goes on.
TEST_F(SceneExportsTest, ComponentTypesThatDoNotFitAreReportedNotRaised) {
    // Argument numbers count the receiver as #1. The type passed in go:AddComponent(type) is
    // therefore #2, and in root:ComponentByName(path, type) it is #3. Some real component types
    // are refused too, because scripts may not add them.
    const std::vector<TypeMisuse> cases = {
        {"result = go:AddComponent('NoSuchThing')",
         "bad argument #2 to 'GameObject.AddComponent' (unknown component type 'NoSuchThing')"},
        {"result = go:GetComponent('GameObject')", "'GameObject' is not a component type"},
        {"result = t:GetComponent(Time)", "'Time' is not a component type"},
        {"result = line:GetComponent({})", "a component type name or class expected"},
        {"result = go:GetComponent(42)", "bad argument #2 to 'GameObject.GetComponent' (component type expected, got number)"},
        {"result = root:ComponentByName('child/leaf', 'Nope')",
         "bad argument #3 to 'GameObject.ComponentByName' (unknown component type 'Nope')"},
        {"result = go:AddComponent('Transform')", "Transform cannot be added from a script"},
        {"result = go:AddComponent(VQRApp)", "VQRApp cannot be added from a script"},
        {"result = go:AddComponent('LuaManager')", "LuaManager cannot be added from a script"},
    };
    BuildTree();
    for (const TypeMisuse& c : cases) {
        // Emptied per case, so the single error expected below belongs to this call.
        recorder.reports.clear();
        ASSERT_TRUE(Run(std::string(c.code) + "; after = true")) << c.code;
        const std::vector<std::string> errors = ScriptErrors();
        ASSERT_EQ(errors.size(), 1u) << c.code;
        EXPECT_TRUE(Contains(errors[0], c.message)) << errors[0];
        EXPECT_TRUE(IsNil("result")) << c.code;
        EXPECT_EQ(Global<bool>("after"), true) << c.code;
        // Without this, a script that stopped at its error would pass the next case on the old
        // value of `after`.
        Run("after = nil");
    }
    // The refused attempt to add a Transform must not have left a second one on the object.
    EXPECT_EQ(object->GetComponents<engine::Transform>().size(), 1u);
}

TEST_F(SceneExportsTest, DestroyedObjectsAreReportedAndTheScriptGoesOn) {
    // Destroying the object also invalidates its transform and line renderer. The four calls that
    // follow reach it through all three globals, and each gives one error. Those that should
    // return something give nil.
    ASSERT_TRUE(Run(R"(
        Object.Destroy(go)
        go:SetLocalPosition(1, 2, 3)
        x = t:X()
        found = go:GetComponent("Transform")
        line:SetPosition(0, 1, 2, 3)
        after = true
    )"));
    // No frame has run since the destroy, so the object is marked as destroyed at once.
    EXPECT_TRUE(object->IsDestroyed());
    const std::vector<std::string> errors = ScriptErrors();
    ASSERT_EQ(errors.size(), 4u);
    for (const std::string& error : errors) EXPECT_TRUE(Contains(error, "has been destroyed")) << error;
    EXPECT_TRUE(IsNil("x"));
    EXPECT_TRUE(IsNil("found"));
    EXPECT_EQ(Global<bool>("after"), true);
}

TEST_F(SceneExportsTest, ParentingFromScriptsKeepsTheWorldPosition) {
    BuildTree();
    // The root stands at x = 10 and the cube at x = 1, so keeping the world position under the
    // root takes a local x of -9. Detaching must bring it back to 1. "child" and "other" hold
    // indexes 0 and 1, so the newcomer gets 2 until SetAsFirstSibling moves it to 0.
    RunClean(R"(
        root:SetLocalPosition(10, 0, 0)
        go:SetLocalPosition(1, 0, 0)
        go:SetParent(root)
        underRoot = t.parent == root.transform
        index = t:GetSiblingIndex()
        t:SetAsFirstSibling()
        first = root:GetChild(0) == go
        t.parent = nil
        backAtRoot = t.parent == nil
    )");
    for (const char* check : {"underRoot", "first", "backAtRoot"}) EXPECT_EQ(Global<bool>(check), true) << check;
    EXPECT_EQ(Global<int>("index"), 2);
    EXPECT_EQ(object->transform()->position(), (Vector3{1, 0, 0}));
}

}  // namespace
