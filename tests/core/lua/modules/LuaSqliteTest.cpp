#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <lua.hpp>
#include <sqlite3.h>

#include "core/lua/modules/LuaSqlite.h"
#include "tests/support/TempDir.h"

namespace {

class LuaSqliteTest : public ::testing::Test {
protected:
    void SetUp() override {
        state_.reset(luaL_newstate());
        luaL_openlibs(L());
        lua_getglobal(L(), "package");
        lua_getfield(L(), -1, "preload");
        lua_pushcfunction(L(), luaopen_lsqlite3);
        lua_setfield(L(), -2, "lsqlite3");
        lua_pop(L(), 2);
    }

    lua_State* L() { return state_.get(); }

    void SetGlobal(const char* name, const std::string& bytes) {
        lua_pushlstring(L(), bytes.data(), bytes.size());
        lua_setglobal(L(), name);
    }

    // Runs the chunk with `sqlite3` in scope; gives its result through tostring, or
    // "error: " and the message when it fails.
    std::string Run(const std::string& body) {
        const std::string chunk = "local sqlite3 = require 'lsqlite3'\n" + body;
        if (luaL_loadbuffer(L(), chunk.data(), chunk.size(), "test") != 0 ||
            lua_pcall(L(), 0, 1, 0) != 0) {
            std::string message = "error: " + std::string(lua_tostring(L(), -1));
            lua_pop(L(), 1);
            return message;
        }
        lua_getglobal(L(), "tostring");
        lua_insert(L(), -2);
        lua_call(L(), 1, 1);
        std::size_t length = 0;
        const char* text = lua_tolstring(L(), -1, &length);
        std::string result(text, length);
        lua_pop(L(), 1);
        return result;
    }

private:
    std::unique_ptr<lua_State, decltype(&lua_close)> state_{nullptr, &lua_close};
};

TEST_F(LuaSqliteTest, InsertsWithBoundValuesAndReadsRowsThroughEachIterator) {
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        assert(db:exec("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, score REAL)") == sqlite3.OK)
        local ins = assert(db:prepare("INSERT INTO t(name, score) VALUES(?, ?)"))
        for _, r in ipairs({{"ann", 1.5}, {"bob", 2}, {"cy"}}) do
            assert(ins:bind_values(r[1], r[2]) == sqlite3.OK)
            assert(ins:step() == sqlite3.DONE)
            ins:reset()
        end
        assert(ins:finalize() == sqlite3.OK)
        local sql = "SELECT id, name, score FROM t ORDER BY id"
        local out = {}
        for row in db:nrows(sql) do
            out[#out + 1] = row.id .. row.name .. tostring(row.score)
        end
        for id, name, score in db:urows(sql) do
            out[#out + 1] = id .. name .. tostring(score)
        end
        for row in db:rows(sql) do
            out[#out + 1] = row[1] .. row[2] .. tostring(row[3])
        end
        return table.concat(out, " ")
    )lua"),
              "1ann1.5 2bob2 3cynil 1ann1.5 2bob2 3cynil 1ann1.5 2bob2 3cynil");
}

struct StoredValue {
    const char* label;
    std::string bytes;
    const char* bindWith;
    const char* expectedType;
};

// Values that would break SQL built from text, or C strings, must come back byte for byte.
TEST_F(LuaSqliteTest, StoresHostileAndBinaryValuesVerbatim) {
    const std::vector<StoredValue> cases = {
        {"injection", "'); DROP TABLE t; --", "bind", "text"},
        {"quotes", "O'Brien \"quoted\"; x", "bind", "text"},
        {"empty text", "", "bind", "text"},
        {"text with zero bytes", std::string("a\0b\0", 4), "bind", "text"},
        {"blob with zero bytes", std::string("\0\x01\0\xff", 4), "bind_blob", "blob"},
        {"empty blob", "", "bind_blob", "blob"},
    };
    for (const StoredValue& c : cases) {
        SCOPED_TRACE(c.label);
        SetGlobal("value", c.bytes);
        SetGlobal("bindWith", c.bindWith);
        EXPECT_EQ(Run(R"lua(
            local db = sqlite3.open_memory()
            db:exec("CREATE TABLE t(v)")
            local ins = db:prepare("INSERT INTO t(v) VALUES(?)")
            assert(ins[bindWith](ins, 1, value) == sqlite3.OK)
            assert(ins:step() == sqlite3.DONE)
            ins:finalize()
            local sel = db:prepare("SELECT v, typeof(v) FROM t")
            assert(sel:step() == sqlite3.ROW)
            local v, kind = sel:get_value(0), sel:get_value(1)
            sel:finalize()
            local tables = 0
            for _ in db:urows("SELECT name FROM sqlite_master WHERE type = 'table'") do
                tables = tables + 1
            end
            return kind .. "|" .. tostring(v == value) .. "|" .. tables
        )lua"),
                  std::string(c.expectedType) + "|true|1");
    }
}

struct BoundScalar {
    const char* luaValue;
    const char* expected;  // typeof in SQL, then the value read back
};

TEST_F(LuaSqliteTest, BindsScalarsByTheirLuaValue) {
    const std::vector<BoundScalar> cases = {
        {"nil", "null|nil"},
        {"true", "integer|1"},
        {"false", "integer|0"},
        {"42", "integer|42"},
        {"-7", "integer|-7"},
        {"2.5", "real|2.5"},
        {"2^53", "integer|9.007199254741e+15"},
        {"-2^63", "integer|-9.2233720368548e+18"},
        {"2^63", "real|9.2233720368548e+18"},
        {"1/0", "real|inf"},
    };
    for (const BoundScalar& c : cases) {
        SCOPED_TRACE(c.luaValue);
        EXPECT_EQ(Run(std::string("local value = ") + c.luaValue + R"lua(
            local db = sqlite3.open_memory()
            local st = db:prepare("SELECT typeof(?1), ?1")
            assert(st:bind(1, value) == sqlite3.OK)
            assert(st:step() == sqlite3.ROW)
            return st:get_value(0) .. "|" .. tostring(st:get_value(1))
        )lua"),
                  c.expected);
    }
}

struct CallbackResult {
    const char* returned;
    const char* expected;
};

TEST_F(LuaSqliteTest, ExecHandsRowsToTheCallbackUntilItAsksToAbort) {
    const std::string allRows = "0 2:ab=1,x 2:ab=nil,y 2:ab=3,z";
    const std::string aborted = "4 2:ab=1,x";
    const std::vector<CallbackResult> cases = {
        {"nil", allRows.c_str()}, {"0", allRows.c_str()},  {"false", allRows.c_str()},
        {"1", aborted.c_str()},   {"-1", aborted.c_str()}, {"true", aborted.c_str()},
    };
    for (const CallbackResult& c : cases) {
        SCOPED_TRACE(c.returned);
        EXPECT_EQ(Run(R"lua(
            local db = sqlite3.open_memory()
            db:exec("CREATE TABLE t(a, b); INSERT INTO t VALUES(1, 'x'), (NULL, 'y'), (3, 'z')")
            local seen = {}
            local rc = db:exec("SELECT a, b FROM t ORDER BY rowid", function(ud, n, values, names)
                ud[#ud + 1] = n .. ":" .. names[1] .. names[2] .. "=" .. tostring(values[1]) .. "," .. values[2]
                return )lua" + std::string(c.returned) + R"lua(
            end, seen)
            return rc .. " " .. table.concat(seen, " ")
        )lua"),
                  c.expected);
    }
}

TEST_F(LuaSqliteTest, ExecCallbackErrorIsRaisedAndReleasesTheQuery) {
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        db:exec("CREATE TABLE t(a); INSERT INTO t VALUES(1), (2)")
        local ok, err = pcall(db.exec, db, "SELECT a FROM t", function() error("boom") end)
        return tostring(ok) .. " " .. tostring(err:find("boom") ~= nil) .. " " .. db:exec("DROP TABLE t")
    )lua"),
              "false true 0");
}

TEST_F(LuaSqliteTest, ClosingInsideAnExecCallbackIsRefused) {
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        local closeRc
        local rc = db:exec("SELECT 1", function() closeRc = db:close() return 0 end)
        return rc .. " " .. closeRc .. " " .. tostring(db:isopen()) .. " " .. db:exec("SELECT 1")
    )lua"),
              "0 5 true 0");
}

TEST_F(LuaSqliteTest, PrepareOfBadSqlGivesNilCodeAndMessage) {
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        local st, code, message = db:prepare("SELEC 1")
        local empty, emptyCode = db:prepare("  -- nothing ")
        return tostring(st) .. "|" .. code .. "|" .. message .. "|" .. tostring(empty) .. "|" .. emptyCode
    )lua"),
              "nil|1|near \"SELEC\": syntax error|nil|21");
}

TEST_F(LuaSqliteTest, ConstraintViolationIsReportedByStepAndExec) {
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        db:exec("CREATE TABLE u(k TEXT UNIQUE)")
        local ins = db:prepare("INSERT INTO u(k) VALUES(?)")
        ins:bind(1, "same")
        local first = ins:step()
        ins:reset()
        local second = ins:step()
        local code, message = db:errcode(), db:errmsg()
        ins:reset()
        return table.concat({first, second, code, message, db:exec("INSERT INTO u VALUES('same')")}, "|")
    )lua"),
              "101|19|19|UNIQUE constraint failed: u.k|19");
}

struct Misuse {
    const char* snippet;
    const char* message;
};

TEST_F(LuaSqliteTest, ClosedObjectsAndBadArgumentsRaiseCleanErrors) {
    const std::vector<Misuse> cases = {
        {"db:close() db:exec('SELECT 1')", "attempt to use closed database"},
        {"db:close() db:prepare('SELECT 1')", "attempt to use closed database"},
        {"db:close() for r in db:nrows('SELECT 1') do end", "attempt to use closed database"},
        {"db:close() db:errmsg()", "attempt to use closed database"},
        {"local s = db:prepare('SELECT 1') db:close() s:step()", "attempt to use closed statement"},
        {"local s = db:prepare('SELECT 1') s:finalize() s:get_value(0)",
         "attempt to use closed statement"},
        {"local s = db:prepare('SELECT 1') local it = s:rows() s:finalize() it()",
         "attempt to use closed statement"},
        {"for r in db:nrows('SELECT * FROM missing') do end", "no such table: missing"},
        {"local s = db:prepare('SELECT 1') s:step() s:get_value(1)", "column index out of range"},
        {"local s = db:prepare('SELECT 1') s:get_name(-1)", "column index out of range"},
        {"local s = db:prepare('SELECT ?, ?') s:bind_values(1)", "1 values given, 2 parameters"},
        {"local s = db:prepare('SELECT ?') s:bind(1, {})", "cannot bind a table value"},
        {"db.exec(io.stdout, 'SELECT 1')", "lsqlite3.database expected"},
        {"db:exec('SELECT 1;\\0DROP TABLE x')", "zero byte"},
    };
    for (const Misuse& c : cases) {
        SCOPED_TRACE(c.snippet);
        const std::string result = Run(std::string(R"lua(
            local db = sqlite3.open_memory()
            local ok, err = pcall(function() )lua") + c.snippet + R"lua( end)
            return tostring(ok) .. "|" .. tostring(err)
        )lua");
        EXPECT_EQ(result.rfind("false|", 0), 0u) << result;
        EXPECT_NE(result.find(c.message), std::string::npos) << result;
    }
}

TEST_F(LuaSqliteTest, ClosingAndFinalizingTwiceAreHarmless) {
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        local st = db:prepare("SELECT 1")
        local out = {st:finalize(), st:finalize(), tostring(st:isopen()), tostring(st)}
        local kept = db:prepare("SELECT 1")
        out[#out + 1] = db:close()
        out[#out + 1] = db:close()
        out[#out + 1] = tostring(db:isopen())
        out[#out + 1] = tostring(kept:isopen())
        out[#out + 1] = tostring(db)
        return table.concat(out, "|")
    )lua"),
              "0|0|false|sqlite statement (closed)|0|0|false|false|sqlite database (closed)");
}

TEST_F(LuaSqliteTest, FileDatabasePersistsAcrossCloseAndOpen) {
    testsupport::TempDir dir;
    SetGlobal("path", (dir.path() / "store.db").string());
    SetGlobal("missing", (dir.path() / "no" / "such" / "dir.db").string());
    EXPECT_EQ(Run(R"lua(
        local db = assert(sqlite3.open(path))
        db:exec("CREATE TABLE kv(k TEXT PRIMARY KEY, v TEXT)")
        local ins = db:prepare("INSERT INTO kv VALUES(:k, :v)")
        ins:bind_names({k = "name", v = "kept"})
        assert(ins:step() == sqlite3.DONE)
        assert(db:close() == sqlite3.OK)
        local again = assert(sqlite3.open(path))
        local v
        for value in again:urows("SELECT v FROM kv WHERE k = 'name'") do v = value end
        again:close()
        local none, code, message = sqlite3.open(missing)
        local cut, cutCode = sqlite3.open(path .. "\0.other")
        return table.concat({v, tostring(none), code, message, tostring(cut), cutCode}, "|")
    )lua"),
              "kept|nil|14|unable to open database file|nil|14");
}

TEST_F(LuaSqliteTest, LeavingADatabaseLoopEarlyLeavesNoLock) {
    for (const char* iterator : {"nrows", "rows", "urows"}) {
        SCOPED_TRACE(iterator);
        EXPECT_EQ(Run(std::string(R"lua(
            local db = sqlite3.open_memory()
            db:exec("CREATE TABLE t(a); INSERT INTO t VALUES(1), (2), (3)")
            local seen = 0
            for r in db:)lua") + iterator + R"lua(("SELECT a FROM t") do seen = seen + 1 break end
            return seen .. " " .. db:exec("DROP TABLE t")
        )lua"),
                  "1 0");
    }
}

TEST_F(LuaSqliteTest, StatementLoopsResetTheStatementWhenDone) {
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        db:exec("CREATE TABLE t(a); INSERT INTO t VALUES(1), (2)")
        local st = db:prepare("SELECT a FROM t ORDER BY a")
        local out = {}
        for a in st:urows() do out[#out + 1] = a end
        for r in st:nrows() do out[#out + 1] = r.a end
        for r in st:rows() do out[#out + 1] = r[1] end
        out[#out + 1] = st:step()
        st:finalize()
        return table.concat(out, ",")
    )lua"),
              "1,2,1,2,1,2,100");
}

TEST_F(LuaSqliteTest, StatementKeepsItsDatabaseAlive) {
    EXPECT_EQ(Run(R"lua(
        local st = sqlite3.open_memory():prepare("SELECT 41 + 1")
        collectgarbage()
        collectgarbage()
        assert(st:step() == sqlite3.ROW)
        return st:get_value(0)
    )lua"),
              "42");
}

// A connection dropped in the middle of a write transaction must not keep the file locked.
TEST_F(LuaSqliteTest, CollectedDatabaseReleasesItsFile) {
    testsupport::TempDir dir;
    SetGlobal("path", (dir.path() / "gc.db").string());
    EXPECT_EQ(Run(R"lua(
        do
            local db = sqlite3.open(path)
            db:exec("CREATE TABLE t(a)")
            local pending = db:prepare("SELECT a FROM t")
            pending:step()
            db:exec("BEGIN EXCLUSIVE; INSERT INTO t VALUES(1)")
        end
        collectgarbage()
        collectgarbage()
        local db = sqlite3.open(path)
        local rc = db:exec("INSERT INTO t VALUES(2)")
        local values = {}
        for a in db:urows("SELECT a FROM t") do values[#values + 1] = a end
        return rc .. "|" .. table.concat(values, ",")
    )lua"),
              "0|2");
}

struct NamedBinding {
    const char* sql;
    const char* arguments;
    const char* expected;
};

TEST_F(LuaSqliteTest, BindNamesLooksUpNamedAndNumberedParameters) {
    const std::vector<NamedBinding> cases = {
        {"SELECT :a || $b || @c", "{a = 'x', b = 'y', c = 'z'}", "xyz"},
        {"SELECT ? || ?", "{'p', 'q'}", "pq"},
        {"SELECT ?2 || ?1", "{'p', 'q'}", "qp"},
        {"SELECT coalesce(:missing, 'unset')", "{}", "unset"},
    };
    for (const NamedBinding& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(Run(std::string(R"lua(
            local st = sqlite3.open_memory():prepare(")lua") + c.sql + R"lua(")
            assert(st:bind_names()lua" + c.arguments + R"lua() == sqlite3.OK)
            assert(st:step() == sqlite3.ROW)
            return st:get_value(0)
        )lua"),
                  c.expected);
    }
}

TEST_F(LuaSqliteTest, DescribesParametersAndColumns) {
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        local p = db:prepare("SELECT :a, ?, $b")
        local params = {p:bind_parameter_count(), tostring(p:bind_parameter_name(1)),
                        tostring(p:bind_parameter_name(2)), tostring(p:bind_parameter_name(3)),
                        tostring(p:bind_parameter_name(4)), p:bind(4, 1)}
        local st = db:prepare("SELECT 1 AS one, 'two' AS two, NULL AS three")
        local before = tostring(st:get_value(0))
        st:step()
        local named = st:get_named_values()
        local values = st:get_values()
        local cols = {st:columns(), st:get_name(0), st:get_name(2), table.concat(st:get_names(), ","),
                      before, named.one .. named.two .. tostring(named.three),
                      values[1] .. values[2] .. tostring(values[3]), select("#", st:get_uvalues())}
        return table.concat(params, " ") .. " / " .. table.concat(cols, " ")
    )lua"),
              "3 :a nil $b nil 25 / 3 one three one,two,three nil 1twonil 1twonil 3");
}

TEST_F(LuaSqliteTest, CountsChangesAndRowids) {
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        db:exec("CREATE TABLE t(a); INSERT INTO t VALUES(1), (2), (3)")
        local inserted = db:changes()
        db:exec("UPDATE t SET a = a + 1 WHERE a > 1")
        local st = db:prepare("SELECT 1")
        return table.concat({inserted, db:changes(), db:total_changes(), db:last_insert_rowid(),
                             st:last_insert_rowid(), db:busy_timeout(10)}, " ")
    )lua"),
              "3 2 5 3 3 0");
}

TEST_F(LuaSqliteTest, ModuleHasTheResultCodesAndSetsNoGlobal) {
    struct Code {
        const char* name;
        int value;
    };
    const std::vector<Code> codes = {
        {"OK", SQLITE_OK},         {"ERROR", SQLITE_ERROR},       {"INTERNAL", SQLITE_INTERNAL},
        {"PERM", SQLITE_PERM},     {"ABORT", SQLITE_ABORT},       {"BUSY", SQLITE_BUSY},
        {"LOCKED", SQLITE_LOCKED}, {"NOMEM", SQLITE_NOMEM},       {"READONLY", SQLITE_READONLY},
        {"INTERRUPT", SQLITE_INTERRUPT}, {"IOERR", SQLITE_IOERR}, {"CORRUPT", SQLITE_CORRUPT},
        {"NOTFOUND", SQLITE_NOTFOUND}, {"FULL", SQLITE_FULL},     {"CANTOPEN", SQLITE_CANTOPEN},
        {"PROTOCOL", SQLITE_PROTOCOL}, {"EMPTY", SQLITE_EMPTY},   {"SCHEMA", SQLITE_SCHEMA},
        {"TOOBIG", SQLITE_TOOBIG}, {"CONSTRAINT", SQLITE_CONSTRAINT}, {"MISMATCH", SQLITE_MISMATCH},
        {"MISUSE", SQLITE_MISUSE}, {"NOLFS", SQLITE_NOLFS},       {"FORMAT", SQLITE_FORMAT},
        {"RANGE", SQLITE_RANGE},   {"NOTADB", SQLITE_NOTADB},     {"ROW", SQLITE_ROW},
        {"DONE", SQLITE_DONE},
    };
    for (const Code& code : codes) {
        SCOPED_TRACE(code.name);
        EXPECT_EQ(Run(std::string("return sqlite3.") + code.name), std::to_string(code.value));
    }
    EXPECT_EQ(Run("return rawget(_G, 'lsqlite3') == nil and rawget(_G, 'sqlite3') == nil"), "true");
    EXPECT_EQ(Run("return sqlite3.version()"), sqlite3_libversion());
}

TEST_F(LuaSqliteTest, CompleteRecognisesAWholeStatement) {
    EXPECT_EQ(Run(R"lua(
        return table.concat({tostring(sqlite3.complete("SELECT 1;")),
                             tostring(sqlite3.complete("SELECT 1")),
                             tostring(sqlite3.complete("SELECT ';'")),
                             tostring(sqlite3.complete("CREATE TRIGGER r AFTER INSERT ON t BEGIN SELECT 1;"))}, " ")
    )lua"),
              "true false false false");
}

}  // namespace
