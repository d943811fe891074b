/*
 * Registers Lua functions, aggregates and collations on in-memory databases and checks what SQL
 * gets back from them. Values travel from SQL into the callback as Lua arguments and return
 * through the context object, not through the Lua return value. Errors raised in functions and
 * aggregates fail the statement, while a collation's error goes to the scripts' error handler,
 * which the fixture records. The chunks return one string, so most tests are a single comparison.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/lua/modules/LuaSqliteFixture.h"

namespace {

using sqlitetest::LuaSqliteTest;

using namespace std::string_literals;

// One row of the result table: the body is pasted into a script function, and the outcome is
// compared as "type|value" or "error|message".
struct FunctionResult {
    const char* label;
    const char* body;      // the script function's body; ctx is its context
    std::string expected;  // typeof and the value read back, or the statement's error
};

const std::vector<FunctionResult> kResults = {
    {"integer", "ctx:result(42)", "integer|42"},
    {"real", "ctx:result(2.5)", "real|2.5"},
    {"text", "ctx:result('x')", "text|x"},
    {"nil", "ctx:result(nil)", "null|nil"},
    {"boolean", "ctx:result(true)", "integer|1"},
    {"null", "ctx:result_null()", "null|nil"},
    {"number", "ctx:result_number(3)", "real|3"},
    {"double", "ctx:result_double(1.5)", "real|1.5"},
    {"int truncates", "ctx:result_int(-7.9)", "integer|-7"},
    {"text of a number", "ctx:result_text(12)", "text|12"},
    {"text with a zero byte", "ctx:result_text('a\\0b')", "text|a\0b"s},
    {"blob", "ctx:result_blob('\\0\\255')", "blob|\0\xff"s},
    {"last result wins", "ctx:result(1) ctx:result_text('second')", "text|second"},
    {"no result", "", "null|nil"},
    {"returned value is not the result", "return 5", "null|nil"},
    {"result_error", "ctx:result_error('refused')", "error|refused"},
    {"raised error", "error('boom', 0)", "error|boom"},
    {"table result", "ctx:result({})", "error|[string \"test\"]:4: cannot return a table value from an SQL function"},
    {"int out of range", "ctx:result_int(2^63)", "error|[string \"test\"]:4: bad argument #1 to 'result_int' (integer out of range)"},
};

TEST_F(LuaSqliteTest, ScriptFunctionsSetEveryKindOfResult) {
    for (const FunctionResult& c : kResults) {
        SCOPED_TRACE(c.label);
        // typeof is needed because tostring alone cannot separate the SQL types: result_number(3)
        // reads back as 3 but is stored as real. The error text is taken before finalize and
        // CREATE TABLE, since later calls on the connection can replace it. The CREATE TABLE then
        // proves that a failed function leaves the connection usable.
        EXPECT_EQ(Run(std::string(R"lua(
            local db = sqlite3.open_memory()
            db:create_function("f", 0, function(ctx) )lua") + c.body + R"lua( end)
            local st = db:prepare("SELECT typeof(v), v FROM (SELECT f() AS v)")
            local out
            if st:step() == sqlite3.ROW then
                out = st:get_value(0) .. "|" .. tostring(st:get_value(1))
            else
                out = "error|" .. db:errmsg()
            end
            st:finalize()
            assert(db:exec("CREATE TABLE still_usable(a)") == sqlite3.OK)
            return out
        )lua"),
                  c.expected);
    }
}

TEST_F(LuaSqliteTest, ScriptFunctionsGetTheirArgumentsAndUserData) {
    // The argument count -1 accepts any number of arguments, and select("#") counts the NULL as
    // well, giving 6. The integer 9007199254740993 is 2^53 + 1, which a double cannot hold
    // exactly, so it arrives as a string. A function with a fixed count is checked when the
    // statement is prepared, so twice(1, 2) fails before anything runs.
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        local seen = {}
        assert(db:create_function("kinds", -1, function(ctx, ...)
            local out = {ctx:user_data().tag, select("#", ...)}
            for i = 1, select("#", ...) do
                local v = select(i, ...)
                out[#out + 1] = type(v) .. "=" .. tostring(v)
            end
            ctx:result_text(table.concat(out, " "))
        end, {tag = "ud"}) == true)
        assert(db:create_function("twice", 1, function(ctx, v) ctx:result(v * 2) end))
        local text
        for t in db:urows("SELECT kinds(1, 2.5, 'x', NULL, 9007199254740993, twice(21))") do text = t end
        local st, code, message = db:prepare("SELECT twice(1, 2)")
        return text .. " | " .. tostring(st) .. " " .. message
    )lua"),
              "ud 6 number=1 number=2.5 string=x nil=nil string=9007199254740993 number=42 | "
              "nil wrong number of arguments to function twice()");
}

TEST_F(LuaSqliteTest, RedefiningAFunctionReplacesItAndNilRemovesIt) {
    // SQLite compares function names without regard to case, so "F" replaces "f" and the query
    // gives "new". Passing nil removes the function, and the next prepare no longer finds it.
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        db:create_function("f", 0, function(ctx) ctx:result("old") end)
        db:create_function("F", 0, function(ctx) ctx:result("new") end)
        local first
        for v in db:urows("SELECT f()") do first = v end
        db:create_function("f", 0, nil)
        collectgarbage()
        local st, code, message = db:prepare("SELECT f()")
        return first .. " " .. tostring(st) .. " " .. message
    )lua"),
              "new nil no such function: f");
}

TEST_F(LuaSqliteTest, AFunctionContextIsUsableOnlyDuringItsCall) {
    // SQLite's context is valid only while the function runs, so a script that keeps the object
    // must get an error instead of reaching a stale pointer. The kept object also prints as
    // closed.
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        local kept
        db:create_function("f", 0, function(ctx) kept = ctx ctx:result(1) end)
        db:exec("SELECT f()")
        local ok, err = pcall(kept.result, kept, 2)
        return tostring(ok) .. " " .. err .. " " .. tostring(kept)
    )lua"),
              "false attempt to use a function context after its call returned sqlite function context (closed)");
}

// The aggregate keeps each group's values apart and counts its own steps.
constexpr const char* kListAggregate = R"lua(
    local db = sqlite3.open_memory()
    db:exec("CREATE TABLE t(g, v); INSERT INTO t VALUES('a', 1), ('b', 2), ('a', 3), ('b', 4), ('a', 5)")
    assert(db:create_aggregate("list", 1, function(ctx, v)
        local kept = ctx:get_aggregate_data() or {}
        kept[#kept + 1] = v
        ctx:set_aggregate_data(kept)
    end, function(ctx)
        local kept = ctx:get_aggregate_data()
        ctx:result_text(ctx:user_data() .. ctx:aggregate_count() .. ":" .. (kept and table.concat(kept, ",") or "none"))
    end, "n") == true)
    local function query(sql)
        local out = {}
        for row in db:rows(sql) do out[#out + 1] = table.concat(row, "=") end
        return table.concat(out, " ")
    end
)lua";

TEST_F(LuaSqliteTest, AggregatesKeepDataPerGroupAndFinishEachGroup) {
    // The prefix n is the user data and the number after it is the step count, so a=n3:1,3,5 means
    // three steps for group a. With no matching rows the final function still runs once, without
    // any data, and gives n0:none. Repeating the grouped query shows that no list survives from
    // the first run.
    EXPECT_EQ(Run(std::string(kListAggregate) + R"lua(
        local grouped = "SELECT g, list(v) FROM t GROUP BY g ORDER BY g"
        return table.concat({query(grouped), query("SELECT list(v) FROM t WHERE v > 9"), query(grouped)}, " / ")
    )lua"),
              "a=n3:1,3,5 b=n2:2,4 / n0:none / a=n3:1,3,5 b=n2:2,4");
}

TEST_F(LuaSqliteTest, AggregateStepOrFinalErrorsFailTheStatementOnly) {
    for (const char* broken : {"step", "final"}) {
        SCOPED_TRACE(broken);
        // The callbacks read this global to decide which of the two raises. The step case fails on
        // the second row, after one good step.
        SetGlobal("broken", broken);
        // Code 1 is SQLite's general error, and errmsg carries the raised text unchanged because
        // level 0 adds no position. The closing insert gives 0, so the failure stays with its
        // statement.
        EXPECT_EQ(Run(R"lua(
            local db = sqlite3.open_memory()
            db:exec("CREATE TABLE t(v); INSERT INTO t VALUES(1), (2)")
            db:create_aggregate("bad", 1, function(ctx, v)
                if broken == "step" and v == 2 then error("step failed", 0) end
            end, function(ctx)
                if broken == "final" then error("final failed", 0) end
                ctx:result(1)
            end)
            local rc = db:exec("SELECT bad(v) FROM t")
            return rc .. " " .. db:errmsg() .. " " .. db:exec("INSERT INTO t VALUES(3)")
        )lua"),
                  std::string("1 ") + broken + " failed 0");
    }
}

TEST_F(LuaSqliteTest, CollationsChangeOrderBy) {
    // Binary order puts the capital first, giving Cab; the reversed order is baC and the
    // case-blind one abC. Only the sign of the answer counts, which is why -2 and 5 work as well
    // as -1 and 1. Collation names ignore case too, as COLLATE REVERSE shows, and a removed one
    // fails at prepare.
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        db:exec("CREATE TABLE t(v); INSERT INTO t VALUES('b'), ('C'), ('a')")
        local function order(sql)
            local out = {}
            for v in db:urows(sql) do out[#out + 1] = v end
            return table.concat(out)
        end
        assert(db:create_collation("reverse", function(a, b) return a < b and 1 or a > b and -1 or 0 end) == true)
        db:create_collation("nocase_len", function(a, b)
            return a:lower() < b:lower() and -2 or a:lower() > b:lower() and 5 or 0
        end)
        local out = {order("SELECT v FROM t ORDER BY v"), order("SELECT v FROM t ORDER BY v COLLATE REVERSE"),
                     order("SELECT v FROM t ORDER BY v COLLATE nocase_len")}
        db:create_collation("reverse", nil)
        local st, code, message = db:prepare("SELECT v FROM t ORDER BY v COLLATE reverse")
        out[#out + 1] = message
        return table.concat(out, " ")
    )lua"),
              "Cab baC abC no such collation sequence: reverse");
}

TEST_F(LuaSqliteTest, ACollationThatRaisesIsReportedAndTheQueryFinishes) {
    // A SQLite comparison function has no way to report failure, so the query goes on and returns
    // both rows. Their order is left unchecked.
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        db:exec("CREATE TABLE t(v); INSERT INTO t VALUES('b'), ('a')")
        db:create_collation("broken", function() error("cannot compare") end)
        local count = 0
        for v in db:urows("SELECT v FROM t ORDER BY v COLLATE broken") do count = count + 1 end
        return count .. " " .. db:exec("DELETE FROM t")
    )lua"),
              "2 0");
    const std::vector<std::string> reported = Reported();
    ASSERT_FALSE(reported.empty());
    // Sorting may compare more than once and so report more than once; the first message is
    // enough.
    EXPECT_NE(reported[0].find("cannot compare"), std::string::npos) << reported[0];
}

TEST_F(LuaSqliteTest, AFunctionCannotCloseOrFinalizeWhatIsRunningIt) {
    // st is declared before the function so that the closure captures it, though it is assigned
    // later. Closing the database from inside gives 5 (BUSY), and finalize, reset and step on the
    // running statement give 21 (MISUSE). A separate query on the same connection is allowed and
    // supplies 42. Afterwards the outer step still gives 100 (ROW) and finalize gives 0.
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        local st
        local seen = {}
        db:create_function("meddle", 0, function(ctx)
            seen[#seen + 1] = db:close()
            seen[#seen + 1] = st:finalize()
            seen[#seen + 1] = st:reset()
            seen[#seen + 1] = st:step()
            local inner
            for v in db:urows("SELECT 40 + 2") do inner = v end
            ctx:result(inner)
        end)
        st = db:prepare("SELECT meddle()")
        local rc = st:step()
        local value = st:get_value(0)
        return table.concat(seen, " ") .. " | " .. rc .. " " .. value .. " " .. tostring(db:isopen()) .. " " .. st:finalize()
    )lua"),
              "5 21 21 21 | 100 42 true 0");
}

}  // namespace
