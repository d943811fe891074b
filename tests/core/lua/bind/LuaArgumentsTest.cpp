#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "tests/support/LuaTestSupport.h"

namespace {

using luatest::Contains;
using luatest::LuaKitTest;

// What each exported call received, as text: "name|x|scale|label|callback".
std::vector<std::string>& calls() {
    static std::vector<std::string> made;
    return made;
}

void record(const std::string& name, int x, float scale, const std::string& label, const std::function<void()>& done) {
    calls().push_back(fmt::format("{0}|{1}|{2}|{3}|{4}", name, x, scale, label, done ? "cb" : "none"));
}

struct Panel {
    std::string title = "untitled";
    int width = 0;
    void Resize(int w, int h) { width = w * 100 + h; }
};

void exportProbe(lua_State* L) {
    LuaClass<Panel>(L, "Panel")
        .Static("New", [] { return std::make_shared<Panel>(); })
        .Static("Place", &record, LuaDefaults(1.5f, std::string("none"), std::function<void()>()))
        .Method("Resize", &Panel::Resize, LuaDefaults(7))
        .Static("Pick", [](int n, int k) { return fmt::format("number {0} {1}", n, k); }, LuaDefaults(5))
        .Static("Pick", [](const std::string& s, int k) { return fmt::format("string {0} {1}", s, k); }, LuaDefaults(6))
        .Static("Mix", [](const std::string& s, const std::vector<int>& list) { return fmt::format("text {0} {1}", s, list.size()); })
        .Static("Mix", [](int a, int b) { return fmt::format("numbers {0} {1}", a, b); })
        .Static("Name", [](const std::string& name) { return "<" + name + ">"; })
        .Static("Part", [](const std::optional<std::string>& part) { return part ? *part : std::string("absent"); })
        .WriteOnlyProperty("caption", [](Panel& panel, std::string text) { panel.title = std::move(text); })
        .Property("title", [](Panel& panel) { return panel.title; })
        .Property("width", [](Panel& panel) { return panel.width; });
}

class LuaArgumentsTest : public LuaKitTest {
protected:
    void SetUp() override {
        exportProbe(L);
        calls().clear();
    }
};

struct CallCase {
    const char* code;
    const char* received;  // the recorded call, or null when the call is refused
    const char* report;    // the report of a refused call
};

// Trailing parameters with a default may be left out or given as nil; the others may not.
TEST_F(LuaArgumentsTest, DefaultsFillWhatIsLeftOutAndEverythingElseIsChecked) {
    const std::vector<CallCase> cases = {
        {"Panel.Place('a', 1)", "a|1|1.5|none|none", nullptr},
        {"Panel.Place('a', 1, 2)", "a|1|2|none|none", nullptr},
        {"Panel.Place('a', 1, nil, 'x')", "a|1|1.5|x|none", nullptr},
        {"Panel.Place('a', 1, 3, nil, function() end)", "a|1|3|none|cb", nullptr},
        {"Panel.Place(nil, 1)", "|1|1.5|none|none", nullptr},
        {"Panel.Place('a')", nullptr,
         "wrong number of arguments to 'Panel.Place' (got 1; expected Panel.Place(string, integer, number, string, "
         "function))"},
        {"Panel.Place()", nullptr, "wrong number of arguments to 'Panel.Place' (got 0;"},
        {"Panel.Place('a', 1, 2, 'x', nil, 'extra')", nullptr, "wrong number of arguments to 'Panel.Place' (got 6;"},
        {"Panel.Place('a', nil, 2)", nullptr, "bad argument #2 to 'Panel.Place' (integer expected, got nil)"},
        {"Panel.Place('a', 1, 'big')", nullptr, "bad argument #3 to 'Panel.Place' (number expected, got string)"},
        {"Panel.Place('a', 1, 2, {})", nullptr, "bad argument #4 to 'Panel.Place' (string expected, got table)"},
        {"Panel.Place({}, 1)", nullptr, "bad argument #1 to 'Panel.Place' (string expected, got table)"},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.code);
        calls().clear();
        recorder.reports.clear();
        ASSERT_TRUE(Run(c.code));
        if (c.received != nullptr) {
            EXPECT_EQ(calls(), std::vector<std::string>{c.received});
            EXPECT_TRUE(recorder.reports.empty()) << recorder.messages().front();
        } else {
            EXPECT_TRUE(calls().empty());
            ASSERT_EQ(recorder.reports.size(), 1u);
            EXPECT_TRUE(Contains(recorder.reports[0].message, c.report)) << recorder.reports[0].message;
        }
    }
}

TEST_F(LuaArgumentsTest, MethodsTakeTheirDefaultsAfterTheReceiver) {
    ASSERT_TRUE(Run("p = Panel.New(); p:Resize(3); a = p.width; p:Resize(3, nil); b = p.width; Panel.Resize(p, 3, 4); c = p.width"));
    EXPECT_EQ(Global<int>("a"), 307);
    EXPECT_EQ(Global<int>("b"), 307);
    EXPECT_EQ(Global<int>("c"), 304);
    ASSERT_TRUE(Run("p:Resize()"));
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_TRUE(Contains(recorder.reports[0].message, "wrong number of arguments to 'Panel.Resize' (got 1;"));
}

// Overloads are told apart by the arguments given; a nil or left-out argument fits a default.
TEST_F(LuaArgumentsTest, OverloadsWithDefaultsPickByTheGivenArguments) {
    ASSERT_TRUE(Run("a = Panel.Pick(1); b = Panel.Pick(1, nil); c = Panel.Pick('x'); d = Panel.Pick('x', 2)"));
    EXPECT_EQ(Global<std::string>("a"), "number 1 5");
    EXPECT_EQ(Global<std::string>("b"), "number 1 5");
    EXPECT_EQ(Global<std::string>("c"), "string x 6");
    EXPECT_EQ(Global<std::string>("d"), "string x 2");
    ASSERT_TRUE(Run("Panel.Pick(1, 'y')"));
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_TRUE(Contains(recorder.reports[0].message, "bad arguments to 'Panel.Pick' (got number, string;"))
        << recorder.reports[0].message;
}

// An overload that does not take the arguments leaves them as they were given (a number is not
// turned into text for the next one), and a value of the right type that does not convert (an
// integer out of range) is reported for the overload its types chose, not passed to another.
TEST_F(LuaArgumentsTest, AnOverloadThatDoesNotFitLeavesTheArgumentsForTheNext) {
    ASSERT_TRUE(Run("a = Panel.Mix(1, 2); b = Panel.Mix('x', {4, 5}); c = Panel.Mix(3, {6})"));
    EXPECT_EQ(Global<std::string>("a"), "numbers 1 2");
    EXPECT_EQ(Global<std::string>("b"), "text x 2");
    EXPECT_EQ(Global<std::string>("c"), "text 3 1");
    EXPECT_TRUE(recorder.reports.empty()) << recorder.messages().front();
    ASSERT_TRUE(Run("d = Panel.Pick(1e20)"));
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_TRUE(Contains(recorder.reports[0].message, "bad argument #1 to 'Panel.Pick'")) << recorder.reports[0].message;
    EXPECT_TRUE(IsNil("d"));
}

// Nil is the absent string: an empty one where the parameter is a string, nothing where the
// parameter tells absent from empty. A left-out string is still missing.
TEST_F(LuaArgumentsTest, NilIsTheAbsentString) {
    ASSERT_TRUE(Run("a = Panel.Name(nil); b = Panel.Name(12); c = Panel.Part(nil); d = Panel.Part(''); e = Panel.Part()"));
    EXPECT_EQ(Global<std::string>("a"), "<>");
    EXPECT_EQ(Global<std::string>("b"), "<12>");
    EXPECT_EQ(Global<std::string>("c"), "absent");
    EXPECT_EQ(Global<std::string>("d"), "");
    EXPECT_EQ(Global<std::string>("e"), "absent");
    EXPECT_TRUE(recorder.reports.empty());
    ASSERT_TRUE(Run("Panel.Name()"));
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_TRUE(Contains(recorder.reports[0].message, "wrong number of arguments to 'Panel.Name' (got 0;"));
}

TEST_F(LuaArgumentsTest, AWriteOnlyPropertyIsSetAndReadsAsNil) {
    ASSERT_TRUE(Run("p = Panel.New(); p.caption = 'Bag'; title = p.title; caption = p.caption; p.caption = nil; cleared = p.title"));
    EXPECT_EQ(Global<std::string>("title"), "Bag");
    EXPECT_TRUE(IsNil("caption"));
    EXPECT_EQ(Global<std::string>("cleared"), "");
    EXPECT_TRUE(recorder.reports.empty());
    ASSERT_TRUE(Run("p.caption = {}"));
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_TRUE(Contains(recorder.reports[0].message, "(string expected, got table)")) << recorder.reports[0].message;
}

}  // namespace
