/*
 * Exports a few engine and test types to a Lua interpreter through LuaClass and checks how scripts
 * can use and misuse them. The fixture registers the types and publishes one GameObject and its
 * Transform as the globals go and t; tests then run small chunks and compare Lua globals, C++
 * state and the recorded reports. Most misuse is expected to end as a report while the script
 * continues. Later tests cover shared ownership, classes declared in several parts and
 * registrations that fail.
 */
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/LuaTestSupport.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using luatest::Contains;
using luatest::LuaKitTest;

// Held by shared_ptr, unlike the engine objects, so scripts can share ownership of it. Scripts
// change count through Add only, as the export gives the property a getter and no setter.
struct Counter {
    virtual ~Counter() = default;
    void Add(int n) { count += n; }
    int Get() const { return count; }
    int count = 0;
};

// The derived half of the pair: it must be accepted wherever a Counter is wanted, while a plain
// Counter must be refused where this type is wanted.
struct NamedCounter : Counter {
    std::string label = "first";
};

enum class Space { World = 0, Self = 1 };

// Bound by address as the static property Transform.created, so an assignment in Lua writes this
// variable directly and outlasts the interpreter.
int createdCount = 7;

// The order matters: a class named in Base has to be exported already, or the registration fails,
// so Counter comes before NamedCounter. The engine bases Object and Component are in place because
// LuaKitTest registers the base types in its constructor.
void exportTestTypes(lua_State* L) {
    LuaClass<GameObject>(L, "GameObject")
        .Base<engine::Object>()
        .Property("transform", &GameObject::transform)
        .Static("Create", [](std::string name) { return GameObject::Create(std::move(name)); });
    // SetLocalPosition is exported twice, for three numbers and for one vector, to exercise
    // overload choice. Offset takes an optional last number, and Apply and Keep pass Lua functions
    // through std::function.
    LuaClass<Transform>(L, "Transform")
        .Base<engine::Component>()
        .Method("SetLocalPosition", [](Transform& t, float x, float y, float z) { t.setLocalPosition({x, y, z}); })
        .Method("SetLocalPosition", &Transform::setLocalPosition)
        .Method("Offset", [](Transform& t, float dx, std::optional<float> dy) {
            // A left-out dy counts as 0, so t:Offset(1) moves along x only.
            const Vector3 p = t.localPosition();
            t.setLocalPosition({p.x + dx, p.y + dy.value_or(0), p.z});
        })
        .Property("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
        .Property("parent", &Transform::parent)
        .Property("childCount", &Transform::childCount)
        .Method("Explode", [](Transform&) -> int { throw std::runtime_error("boom"); })
        .Static("Apply", [](const std::function<int(int)>& f, int value) { return f ? f(value) : -1; })
        .Static("Keep", [](std::function<int(int)> f) { return f; })
        .StaticProperty("created", &createdCount, &createdCount)
        .Enum<Space>("Space", {{"World", Space::World}, {"Self", Space::Self}})
        .Delegate("Mapper");
    // Total takes the shared_ptr itself and answers -1 for an empty one, while the members work on
    // the object behind it.
    LuaClass<Counter>(L, "Counter")
        .Static("New", [] { return std::make_shared<Counter>(); })
        .Static("Total", [](const std::shared_ptr<Counter>& c) { return c ? c->count : -1; })
        .Method("Add", &Counter::Add)
        .Property("count", &Counter::Get);
    LuaClass<NamedCounter>(L, "NamedCounter")
        .Base<Counter>()
        .Static("New", [] { return std::make_shared<NamedCounter>(); })
        .Static("LabelOf", [](NamedCounter& c) { return c.label; })
        .Field("label", &NamedCounter::label);
}

class LuaClassTest : public LuaKitTest {
protected:
    // The types are exported before the objects are pushed, because an object whose class the
    // interpreter does not know would arrive as nil.
    void SetUp() override {
        exportTestTypes(L);
        object = GameObject::Create("cube");
        SetGlobal("t", object->transform());
        SetGlobal("go", object);
    }

    // A plain pointer that the fixture does not own; it must not be used any more once a test has
    // destroyed the object.
    GameObject* object = nullptr;
};

TEST_F(LuaClassTest, MethodsAnswerBothCallFormsAndOverloads) {
    ASSERT_TRUE(Run("Transform.SetLocalPosition(t, 1, 2, 3)"));
    EXPECT_EQ(object->transform()->localPosition(), (Vector3{1, 2, 3}));
    ASSERT_TRUE(Run("t:SetLocalPosition({x = 4, y = 5, z = 6})"));
    EXPECT_EQ(object->transform()->localPosition(), (Vector3{4, 5, 6}));
    // From {4, 5, 6} the first call gives {5, 5, 6}, and the second adds 1 and 10 to reach {6, 15,
    // 6}.
    ASSERT_TRUE(Run("t:Offset(1); t:Offset(1, 10)"));
    EXPECT_EQ(object->transform()->localPosition(), (Vector3{6, 15, 6}));
    ASSERT_TRUE(Run("p = t.localPosition; t.localPosition = {x = p.z, y = p.y, z = p.x}"));
    EXPECT_EQ(object->transform()->localPosition(), (Vector3{6, 15, 6}));
    EXPECT_TRUE(recorder.reports.empty());
}

// A faulty script line and the part of the report that identifies it; the full text may hold more.
struct MisuseCase {
    const char* code;
    const char* message;
};

// Each misuse is reported with the calling line and a stack trace, and the script goes on.
TEST_F(LuaClassTest, MisuseIsReportedNotRaised) {
    // Counts and positions include the receiver, so Transform.SetLocalPosition(t, 1, 2) has 3
    // arguments and t:Offset() has 1. Overloaded methods list the types they got, while a single
    // signature names the argument that failed. 2^40 is a number but lies beyond the 32-bit int
    // limit of 2147483647, so it is refused as an integer.
    const std::vector<MisuseCase> cases = {
        {"Transform.SetLocalPosition(t, 1, 2)",
         "test:1: wrong number of arguments to 'Transform.SetLocalPosition' (got 3; expected "
         "Transform.SetLocalPosition(Transform, number, number, number) or "
         "Transform.SetLocalPosition(Transform, Vector3))"},
        {"t:SetLocalPosition('a', 2, 3)", "test:1: bad arguments to 'Transform.SetLocalPosition' (got Transform, string, number, number"},
        {"Transform.SetLocalPosition(go, 1, 2, 3)", "bad arguments to 'Transform.SetLocalPosition' (got GameObject,"},
        {"t:Offset()", "wrong number of arguments to 'Transform.Offset' (got 1; expected Transform.Offset(Transform, number, number|nil))"},
        {"t:Explode()", "test:1: exception in 'Transform.Explode': boom"},
        {"t.childCount = 3", "test:1: property 'childCount' of Transform is read-only"},
        {"t.nothing = 1", "test:1: Transform has no field or property 'nothing'"},
        {"Transform.Apply(42, 1)", "test:1: bad argument #1 to 'Transform.Apply' (function expected, got number)"},
        {"Transform.Apply(function() end, 'x')", "bad argument #2 to 'Transform.Apply' (integer expected, got string)"},
        {"Transform.Apply(function() end, 2^40)", "bad argument #2 to 'Transform.Apply' (integer expected, got number)"},
    };
    for (const MisuseCase& c : cases) {
        recorder.reports.clear();
        // Run must succeed even though the call was refused, and the appended assignment proves
        // that the chunk went on past it.
        ASSERT_TRUE(Run(std::string(c.code) + "; after = true")) << c.code;
        ASSERT_EQ(recorder.reports.size(), 1u) << c.code;
        EXPECT_EQ(recorder.reports[0].prefix, VQRReporter::LuaErrorPrefix);
        EXPECT_TRUE(Contains(recorder.reports[0].message, c.message)) << recorder.reports[0].message;
        EXPECT_TRUE(Contains(recorder.reports[0].stackTrace, "stack traceback:")) << c.code;
        EXPECT_EQ(Global<bool>("after"), true) << c.code;
        // Cleared so that the next case cannot pass on the value this one left behind.
        Run("after = nil");
    }
}

TEST_F(LuaClassTest, DestroyedObjectsAreReportedNotTouched) {
    // Destroying the game object takes its transform with it, so both globals now refer to dead
    // objects. The chunk touches them three times, by a method call, a property read and a read of
    // go.name, and each touch adds one report in that order.
    engine::Object::Destroy(object);
    ASSERT_TRUE(Run("t:SetLocalPosition(1, 2, 3); p = t.localPosition; alive = go.name"));
    ASSERT_EQ(recorder.reports.size(), 3u);
    for (const auto& report : recorder.reports) {
        EXPECT_TRUE(Contains(report.message, "has been destroyed")) << report.message;
    }
    EXPECT_TRUE(Contains(recorder.reports[0].message, "the object of type Transform has been destroyed"));
    EXPECT_TRUE(Contains(recorder.reports[2].message, "the object of type GameObject has been destroyed"));
    // A refused read yields nil rather than the last known position.
    EXPECT_TRUE(IsNil("p"));
}

TEST_F(LuaClassTest, BaseClassMembersAndIdentity) {
    ASSERT_TRUE(Run(R"(
        id = t:GetInstanceID()
        idFromTable = Transform.GetInstanceID(t)
        go.name = "renamed"
        owner = t.gameObject
        sameOwner = owner == go
        rawSame = rawequal(owner, go)
        keyed = {[go] = "found"}
        lookup = keyed[t.gameObject]
        other = GameObject.Create("other")
        different = other ~= go and other.transform ~= t
        noParent = t.parent == nil
    )"));
    // GetInstanceID and name come from exported base classes; the id must be the same through the
    // instance and through the class table.
    EXPECT_EQ(Global<int>("id"), object->transform()->GetInstanceID());
    EXPECT_EQ(Global<int>("idFromTable"), object->transform()->GetInstanceID());
    EXPECT_EQ(object->name(), "renamed");
    // rawSame is the strict check: the same C++ object must come back as the same Lua value, not
    // just an equal one. That is what lets keyed[t.gameObject] find the entry stored under go.
    for (const char* flag : {"sameOwner", "rawSame", "different", "noParent"}) EXPECT_EQ(Global<bool>(flag), true) << flag;
    EXPECT_EQ(Global<std::string>("lookup"), "found");
    // Checks the way back as well: the Lua value converts to the very pointer it was made from.
    // The pop restores the stack that PushGlobal grew.
    LuaCall::PushGlobal(L, "owner");
    EXPECT_EQ(LuaValue<GameObject*>::Check(L, -1), object);
    lua_pop(L, 1);
    EXPECT_TRUE(recorder.reports.empty());
}

// An instance looks its names up in its class tables as they are at that moment: a method a
// script adds to the class or to a base, or puts in place of an exported one, is what it calls.
TEST_F(LuaClassTest, InstancesFollowWhatScriptsDoToTheClassTables) {
    ASSERT_TRUE(Run(R"(
        before = t:GetInstanceID()
        function Transform:Twice() return 2 * self.childCount + 2 end
        function Component:Greeting() return "hello " .. self.gameObject.name end
        calls = 0
        local exported = Transform.SetLocalPosition
        Transform.SetLocalPosition = function(self, ...) calls = calls + 1 exported(self, ...) end
        t:SetLocalPosition(7, 8, 9)
        twice = t:Twice()
        greeting = t:Greeting()
        missing = t.nothingHere
        Transform.SetLocalPosition = exported
        t:SetLocalPosition(1, 1, 1)
    )"));
    // Only the call made while the wrapper was installed is counted; the one after the exported
    // function was put back is not.
    EXPECT_EQ(Global<int>("calls"), 1);
    // The transform has no children, so Twice gives 2 * 0 + 2 = 2. Greeting was added to Component
    // and is still found from t, which shows that the lookup climbs to the base class.
    EXPECT_EQ(Global<int>("twice"), 2);
    EXPECT_EQ(Global<std::string>("greeting"), "hello cube");
    EXPECT_TRUE(IsNil("missing"));
    EXPECT_EQ(object->transform()->localPosition(), (Vector3{1, 1, 1}));
    EXPECT_TRUE(recorder.reports.empty()) << recorder.messages().front();
}

TEST_F(LuaClassTest, StaticPropertiesEnumsAndDelegates) {
    // The variable is shared by the process and this test leaves it at 9, so it is set again for a
    // repeated run.
    createdCount = 7;
    ASSERT_TRUE(Run(R"(
        before = Transform.created
        Transform.created = 9
        world, self = Transform.Space.World, Transform.Space.Self
        plain = Transform.Apply(function(v) return v * 2 end, 5)
        scaler = {factor = 10}
        function scaler:scale(v) return v * self.factor end
        method = Transform.Apply(Transform.Mapper(scaler.scale, scaler), 5)
        empty = Transform.Apply(nil, 5)
        original = function(v) return v + 1 end
        kept = Transform.Keep(original)
        sameFunction = rawequal(kept, original)
        direct = Transform.Mapper(scaler.scale, scaler)(2)
        failedInside = pcall(Transform.Mapper(function() error("inside") end), 1)
    )"));
    // Transform.Mapper binds scaler as the first argument, so calling the result with 2 gives 2 *
    // 10 = 20, and Apply with 5 gives 50.
    EXPECT_EQ(Global<int>("direct"), 20);
    // A delegate called straight from Lua lets the error reach the caller's pcall, and nothing is
    // recorded as a report.
    EXPECT_EQ(Global<bool>("failedInside"), false);
    EXPECT_EQ(Global<int>("before"), 7);
    EXPECT_EQ(createdCount, 9);
    EXPECT_EQ(Global<int>("world"), 0);
    EXPECT_EQ(Global<int>("self"), 1);
    EXPECT_EQ(Global<int>("plain"), 10);
    EXPECT_EQ(Global<int>("method"), 50);
    // A nil function arrives in C++ as an empty std::function, for which Apply answers -1.
    EXPECT_EQ(Global<int>("empty"), -1);
    // A Lua function that travels through C++ and back is the original one, not a wrapper around
    // it.
    EXPECT_EQ(Global<bool>("sameFunction"), true);
    EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(LuaClassTest, SharedObjectsConvertAlongTheirBases) {
    // Observes the object without owning it, to tell when the last owner lets go.
    std::weak_ptr<Counter> watched;
    {
        // The inner scope ends the local shared_ptr, which leaves Lua as the only owner of the
        // counter, and the guard restores the stack at the same point.
        LuaStackGuard guard(L);
        auto counter = std::make_shared<NamedCounter>();
        watched = counter;
        LuaValue<std::shared_ptr<NamedCounter>>::Push(L, counter);
        LuaCall::SetGlobal(L, "named");
    }
    ASSERT_TRUE(Run(R"(
        named:Add(2)
        Counter.Add(named, 3)
        total = Counter.Total(named)
        named.label = "second"
        label = NamedCounter.LabelOf(named)
        plain = Counter.New()
        plain:Add(1)
        plainCount = plain.count
        NamedCounter.LabelOf(plain)
    )"));
    // 2 through the instance plus 3 through the base class table; Total then accepts the derived
    // object as a shared Counter.
    EXPECT_EQ(Global<int>("total"), 5);
    EXPECT_EQ(Global<std::string>("label"), "second");
    EXPECT_EQ(Global<int>("plainCount"), 1);
    // The only report comes from LabelOf(plain), because a base object does not convert to the
    // derived type.
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_TRUE(Contains(recorder.messages()[0], "bad argument #1 to 'NamedCounter.LabelOf' (NamedCounter expected, got Counter)")) << recorder.messages()[0];
    EXPECT_FALSE(watched.expired());
    // With the global gone, collection has to release the share Lua held, and the weak pointer
    // expires.
    ASSERT_TRUE(Run("named = nil; collectgarbage(); collectgarbage()"));
    EXPECT_TRUE(watched.expired());
}

// An export assembled from several files: a later part adds to the class, it does not replace it.
TEST_F(LuaClassTest, DeclaringAClassAgainAddsToIt) {
    // Declares Transform a second time without repeating its base. SetLocalPosition, childCount
    // and the inherited GetInstanceID must all still answer through t, whose value was pushed
    // before this point.
    LuaClass<Transform>(L, "Transform").Method("Twice", [](Transform& t) { return t.childCount() * 2; });
    ASSERT_TRUE(Run("t:SetLocalPosition(1, 2, 3); twice = t:Twice(); id = t:GetInstanceID(); n = t.childCount"));
    EXPECT_EQ(object->transform()->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(Global<int>("twice"), 0);
    EXPECT_EQ(Global<int>("id"), object->transform()->GetInstanceID());
    EXPECT_EQ(Global<int>("n"), 0);
    EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(LuaClassTest, AnObjectOfAClassTheInterpreterDoesNotKnowIsReportedAndPushedAsNil) {
    // Created without the base types and exports that the fixture adds to its own interpreter, so
    // Transform is unknown here although L knows it.
    const std::shared_ptr<LuaInterpreter> bare = LuaInterpreter::Create();
    LuaValue<Transform*>::Push(bare->state(), object->transform());
    // The failed push still fills its stack slot, with nil, so code that counts on one pushed
    // value stays balanced.
    EXPECT_TRUE(lua_isnil(bare->state(), -1));
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_TRUE(Contains(recorder.messages()[0], "cannot push a value of type Transform: its class is not exported"))
        << recorder.messages()[0];
}

// Is not exported to any interpreter, so Child, which names it as its base, cannot be registered.
struct Unexported {
    virtual ~Unexported() = default;
};
struct Child : Unexported {};

TEST_F(LuaClassTest, FailedRegistrationIsReportedAndOthersStillBind) {
    // Bind turns the failure into a false result and a report carrying the binding's name, so the
    // caller can go on with the next binding.
    const bool bound = LuaBindings::Bind(L, "broken", [](lua_State* S) { LuaClass<Child>(S, "Child").Base<Unexported>(); });
    EXPECT_FALSE(bound);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_TRUE(Contains(recorder.messages()[0], "failed to register 'broken'")) << recorder.messages()[0];
    // The half-done registration must leave nothing on the stack, as the next Bind works on the
    // same state.
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_TRUE(LuaBindings::Bind(L, "fine", [](lua_State* S) { LuaClass<Counter>(S, "Counter2"); }));
}

}  // namespace
