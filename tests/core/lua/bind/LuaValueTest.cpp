/*
 * Checks how single values cross between C++ and Lua in both directions. ToLua pushes a C++ value
 * into the global `v` for a script to inspect; FromLua evaluates an expression into `v` and
 * converts it back, giving nullopt where the value does not fit the type. The cases centre on the
 * edges of that conversion: number ranges, zero bytes, missing fields and nested containers.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/LuaTestSupport.h"

namespace {

using luatest::LuaKitTest;

class LuaValueTest : public LuaKitTest {
protected:
    template <class T>
    std::optional<T> FromLua(const std::string& expression) {
        // The expression is assigned to a global first, so a script that fails to compile or run
        // is told apart from a conversion that gives nullopt.
        EXPECT_TRUE(Run("v = " + expression)) << expression;
        return Global<T>("v");
    }
    template <class T>
    void ToLua(const T& value) {
        LuaValue<T>::Push(L, value);
        LuaCall::SetGlobal(L, "v");
    }
};

struct IntegerCase {
    const char* expression;
    std::optional<std::int32_t> expected;
};

// Fractions are cut toward zero, so -3.7 gives -3. The range is checked too: 2^31 is one above the
// largest int32 and is refused, not wrapped, and so are NaN and infinity. The string '5' is not
// read as a number.
TEST_F(LuaValueTest, IntegersTruncateAndRejectWhatDoesNotFit) {
    const std::vector<IntegerCase> cases = {
        {"42", 42},
        {"3.7", 3},
        {"-3.7", -3},
        {"-2^31", std::numeric_limits<std::int32_t>::min()},
        {"2^31 - 1", std::numeric_limits<std::int32_t>::max()},
        {"2^31", std::nullopt},
        {"-2^31 - 1", std::nullopt},
        {"0/0", std::nullopt},
        {"1/0", std::nullopt},
        {"'5'", std::nullopt},
        {"true", std::nullopt},
        {"nil", std::nullopt},
    };
    for (const IntegerCase& c : cases) EXPECT_EQ(FromLua<std::int32_t>(c.expression), c.expected) << c.expression;
    EXPECT_EQ(FromLua<std::uint8_t>("255"), std::uint8_t{255});
    EXPECT_EQ(FromLua<std::uint8_t>("256"), std::nullopt);
    EXPECT_EQ(FromLua<std::uint8_t>("-1"), std::nullopt);
    // 2^53 is beyond 32 bits but still exact in the double that carries it.
    EXPECT_EQ(FromLua<std::int64_t>("2^53"), std::int64_t{1} << 53);
}

TEST_F(LuaValueTest, StringsAreBinarySafeBothWays) {
    // The explicit length keeps the bytes after the zero; the last one, 0xff, must come back as
    // 255 and not as a negative char.
    const std::string withZeros("a\0b\xff", 4);
    ToLua(withZeros);
    ASSERT_TRUE(Run("len = #v; last = v:byte(4); back = v"));
    EXPECT_EQ(Global<int>("len"), 4);
    EXPECT_EQ(Global<int>("last"), 255);
    EXPECT_EQ(Global<std::string>("back"), withZeros);
    // A number is accepted as text, while a table is not.
    EXPECT_EQ(FromLua<std::string>("12"), "12");
    EXPECT_EQ(FromLua<std::string>("{}"), std::nullopt);
}

TEST_F(LuaValueTest, ByteBuffersTravelAsLuaStrings) {
    ToLua(LuaByteBuffer(std::vector<std::uint8_t>{0, 1, 255}));
    ASSERT_TRUE(Run("kind = type(v); a, b, c = v:byte(1, 3)"));
    EXPECT_EQ(Global<std::string>("kind"), "string");
    EXPECT_EQ(Global<int>("c"), 255);
    EXPECT_EQ(FromLua<LuaByteBuffer>("'\\0\\1'"), LuaByteBuffer(std::vector<std::uint8_t>{0, 1}));
    // Unlike std::string above, a byte buffer does not accept a number.
    EXPECT_EQ(FromLua<LuaByteBuffer>("7"), std::nullopt);
}

TEST_F(LuaValueTest, EngineValuesAreTablesWithNamedFields) {
    ToLua(engine::Vector3{1, 2, 3});
    // The weights give each field its own digit, 1 + 20 + 300 = 321, so swapped fields would
    // change the sum.
    ASSERT_TRUE(Run("sum = v.x + v.y * 10 + v.z * 100"));
    EXPECT_EQ(Global<double>("sum"), 321);
    EXPECT_EQ(FromLua<engine::Vector3>("{x = 1, y = 2, z = 3}"), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(FromLua<engine::Vector3>("Vector3.New(4, 5)"), (engine::Vector3{4, 5, 0}));
    // A plain table must have all three coordinates; the missing z is not filled with 0.
    // Vector3.New(4, 5) passes because it sets z itself.
    EXPECT_EQ(FromLua<engine::Vector3>("{x = 1, y = 2}"), std::nullopt);
    EXPECT_EQ(FromLua<engine::Vector2>("{x = 1, y = 'a'}"), std::nullopt);
    const auto color = FromLua<engine::Color>("{r = 1, g = 0.5, b = 0}");
    ASSERT_TRUE(color);
    // Alpha is the exception: a colour without it is read as opaque.
    EXPECT_FLOAT_EQ(color->a, 1.0f);
    const auto rotation = FromLua<engine::Quaternion>("Quaternion.New()");
    ASSERT_TRUE(rotation);
    EXPECT_FLOAT_EQ(rotation->w, 1.0f);
}

TEST_F(LuaValueTest, ContainersAndOptionals) {
    EXPECT_EQ(FromLua<std::vector<int>>("{3, 1, 2}"), (std::vector<int>{3, 1, 2}));
    // One element that does not convert fails the whole list instead of being skipped.
    EXPECT_EQ(FromLua<std::vector<int>>("{1, 'x'}"), std::nullopt);
    using Lists = std::map<std::string, std::vector<float>>;
    EXPECT_EQ(FromLua<Lists>("{a = {1, 2}, b = {}}"), (Lists{{"a", {1, 2}}, {"b", {}}}));
    // A number key is refused for a string key, although a number value does read as a string.
    EXPECT_EQ(FromLua<Lists>("{[1] = {1}}"), std::nullopt);
    // The outer optional tells whether the conversion worked, the inner one whether there was a
    // value: nil succeeds with an empty inner optional, 'five' fails the outer one.
    const auto absent = FromLua<std::optional<int>>("nil");
    ASSERT_TRUE(absent.has_value());
    EXPECT_FALSE(absent->has_value());
    const auto five = FromLua<std::optional<int>>("5");
    ASSERT_TRUE(five.has_value());
    EXPECT_EQ(five->value_or(0), 5);
    EXPECT_FALSE(FromLua<std::optional<int>>("'five'").has_value());
}

enum class Pool { Cache = 0, Sync = 1, Async = 2 };

TEST_F(LuaValueTest, EnumsAreNumbersWithANameTable) {
    LuaEnum<Pool>(L, "Pool", {{"Cache", Pool::Cache}, {"Sync", Pool::Sync}, {"Async", Pool::Async}});
    ToLua(Pool::Async);
    // The script sees a plain number, so comparing it with the entry of the name table is ordinary
    // number equality.
    ASSERT_TRUE(Run("same = v == Pool.Async; kind = type(v)"));
    EXPECT_EQ(Global<bool>("same"), true);
    EXPECT_EQ(Global<std::string>("kind"), "number");
    EXPECT_EQ(FromLua<Pool>("Pool.Sync"), Pool::Sync);
    EXPECT_EQ(LuaEnumName<Pool>::Get(), "Pool");
}

}  // namespace
