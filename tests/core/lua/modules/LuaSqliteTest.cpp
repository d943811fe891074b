/*
 * Runs small Lua scripts against a Lua binding of SQLite and compares what they return, as text,
 * with an expected string. Run executes a script and gives back its result, while SetGlobal hands
 * C++ values to the script beforehand, so paths and raw bytes need no quoting in Lua source. A
 * script that needs a database opens its own, in memory or under a temporary directory. Many tests
 * walk a table of cases and splice fragments of Lua or SQL into a fixed script; the constants use
 * a parameterized suite instead. Scripts join several results with separators, so one comparison
 * covers a whole sequence of calls.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/core/lua/modules/LuaSqliteFixture.h"
#include "tests/support/TempDir.h"

namespace {

using sqlitetest::LuaSqliteTest;

// The third record has no score, so r[2] is nil, yet it still counts as an argument and is stored
// as NULL, which gives "3cynil". The reset after step matters: SQLite refuses to bind to a
// statement that has been stepped and not reset. The value 2 goes into a REAL column and prints as
// "2" because tostring drops the fraction of a whole double. Selecting id first also suits urows,
// since a Lua for loop ends as soon as its first value is nil.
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

// One value to store, with the statement method that binds it and the SQLite storage class it must
// end up in.
struct StoredValue {
    const char* label;
    // A std::string rather than a C string, because some cases hold zero bytes and the length has
    // to travel with the data.
    std::string bytes;
    // Method name, looked up on the statement at run time as ins[bindWith].
    const char* bindWith;
    const char* expectedType;
};

// Values that would break SQL built from text, or C strings, must come back byte for byte.
TEST_F(LuaSqliteTest, StoresHostileAndBinaryValuesVerbatim) {
    // The cases with zero bytes pass an explicit length, since building a std::string from a bare
    // literal stops at the first zero: "a\0b\0" would shrink to "a", and the blob to nothing. The
    // two empty cases check that an empty value stays text or blob and does not turn into NULL.
    const std::vector<StoredValue> cases = {
        {"injection", "'); DROP TABLE t; --", "bind", "text"},
        {"quotes", "O'Brien \"quoted\"; x", "bind", "text"},
        {"empty text", "", "bind", "text"},
        {"text with zero bytes", std::string("a\0b\0", 4), "bind", "text"},
        {"blob with zero bytes", std::string("\0\x01\0\xff", 4), "bind_blob", "blob"},
        {"empty blob", "", "bind_blob", "blob"},
    };
    // The final count of tables is what proves that the DROP TABLE text was stored and not run: it
    // must still be 1 in the fresh database of this case.
    for (const StoredValue& c : cases) {
        SCOPED_TRACE(c.label);
        // Passing the bytes as a global keeps them out of the script source, where quotes and zero
        // bytes would need escaping.
        SetGlobal("value", c.bytes);
        SetGlobal("bindWith", c.bindWith);
        // Column v has no declared type, so SQLite applies no conversion and typeof shows the
        // class that was bound. The comparison v == value happens inside Lua, where strings
        // compare by length and content, so the raw bytes need not appear in the result. A blob
        // case thus yields "blob|true|1".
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

// A Lua expression and what SQLite makes of it once bound.
struct BoundScalar {
    // Pasted into the script as source, so it is evaluated by Lua: "2^53" arrives as a number, not
    // as a string.
    const char* luaValue;
    const char* expected;  // typeof in SQL, then the value read back
};

TEST_F(LuaSqliteTest, BindsScalarsByTheirLuaValue) {
    // Whole numbers that fit a signed 64-bit integer are bound as integers, others as reals. The
    // edge lies between -2^63, which fits exactly, and 2^63, which is one more than the largest
    // value 9223372036854775807 and so becomes real. Booleans turn into 1 and 0 and do not come
    // back as booleans. The long values look rounded only because tostring prints 14 significant
    // digits: 2^53 is 9007199254740992 but shows as 9.007199254741e+15.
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
        // Both result columns refer to ?1, so a single bind feeds the typeof check and the value
        // read back.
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

// A Lua expression for the callback to return, paired with the script's whole output.
struct CallbackResult {
    const char* returned;
    const char* expected;
};

TEST_F(LuaSqliteTest, ExecHandsRowsToTheCallbackUntilItAsksToAbort) {
    // Result code first, then one entry per row in the form count:names=values. The row (NULL,
    // 'y') becomes "2:ab=nil,y": the count stays 2 although the first value is nil.
    const std::string allRows = "0 2:ab=1,x 2:ab=nil,y 2:ab=3,z";
    // Code 4 is SQLITE_ABORT. The first row is still listed because the callback records it before
    // its return value is looked at.
    const std::string aborted = "4 2:ab=1,x";
    // nil, 0 and false let the query go on, while true and nonzero numbers, negative ones
    // included, stop it. The c_str pointers stay valid because both strings are constants that
    // outlive this table.
    const std::vector<CallbackResult> cases = {
        {"nil", allRows.c_str()}, {"0", allRows.c_str()},  {"false", allRows.c_str()},
        {"1", aborted.c_str()},   {"-1", aborted.c_str()}, {"true", aborted.c_str()},
    };
    for (const CallbackResult& c : cases) {
        SCOPED_TRACE(c.returned);
        // The table given as the last argument of exec reaches the callback as ud, which is how
        // rows collect in seen. The callback prints n instead of #values, since the length of a
        // Lua table with a nil in it is not dependable. The raw string is broken after "return" so
        // that the expression of the case can be put in.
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

// An error raised in the callback must pass through exec to the surrounding pcall. DROP TABLE then
// acts as the probe for cleanup: SQLite answers it with SQLITE_LOCKED while a SELECT is still in
// progress on the connection, so the final 0 means that the interrupted query was ended.
TEST_F(LuaSqliteTest, ExecCallbackErrorIsRaisedAndReleasesTheQuery) {
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        db:exec("CREATE TABLE t(a); INSERT INTO t VALUES(1), (2)")
        local ok, err = pcall(db.exec, db, "SELECT a FROM t", function() error("boom") end)
        return tostring(ok) .. " " .. tostring(err:find("boom") ~= nil) .. " " .. db:exec("DROP TABLE t")
    )lua"),
              "false true 0");
}

// While exec is running, close returns 5, SQLITE_BUSY, and changes nothing. The outer exec still
// finishes with 0, isopen stays true and a further query works.
TEST_F(LuaSqliteTest, ClosingInsideAnExecCallbackIsRefused) {
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        local closeRc
        local rc = db:exec("SELECT 1", function() closeRc = db:close() return 0 end)
        return rc .. " " .. closeRc .. " " .. tostring(db:isopen()) .. " " .. db:exec("SELECT 1")
    )lua"),
              "0 5 true 0");
}

// A syntax error yields nil, code 1 (SQLITE_ERROR) and SQLite's message. SQL made up only of
// blanks and a comment is not an error to SQLite itself, which simply produces no statement; the
// binding reports that case as nil with 21, SQLITE_MISUSE, so a caller does not get an unusable
// object.
TEST_F(LuaSqliteTest, PrepareOfBadSqlGivesNilCodeAndMessage) {
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        local st, code, message = db:prepare("SELEC 1")
        local empty, emptyCode = db:prepare("  -- nothing ")
        return tostring(st) .. "|" .. code .. "|" .. message .. "|" .. tostring(empty) .. "|" .. emptyCode
    )lua"),
              "nil|1|near \"SELEC\": syntax error|nil|21");
}

// Resetting a statement keeps its bound values, so the second step tries to insert "same" again
// without another bind. That gives 101 (SQLITE_DONE) and then 19 (SQLITE_CONSTRAINT). The code and
// message are read straight after the failed step, before another call on the connection can
// replace them.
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

// Lua statements that must raise an error, and a fragment that the error text must contain.
struct Misuse {
    // Runs inside a function under pcall, with an open database available as db.
    const char* snippet;
    const char* message;
};

TEST_F(LuaSqliteTest, ClosedObjectsAndBadArgumentsRaiseCleanErrors) {
    // Closing a database also closes its statements, so the step after db:close complains about
    // the statement. An iterator taken from a statement checks it again on each call, which the
    // s:rows case relies on. Column indexes start at 0, so index 1 is already out of range for a
    // one-column SELECT. In the last case the doubled backslash leaves \0 for Lua to turn into a
    // real zero byte; SQLite would stop reading there and ignore the rest, so the binding rejects
    // the text.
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
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // the prefix "false|", meaning that pcall caught an error.
        EXPECT_EQ(result.rfind("false|", 0), 0u) << result;
        // Only a fragment is compared, because Lua may put the script position or the function
        // name around the message.
        EXPECT_NE(result.find(c.message), std::string::npos) << result;
    }
}

// A second finalize or close returns 0 like the first. The statement kept is left open on purpose:
// db:close has to finalize it, which its isopen value of false confirms. Both objects can still be
// passed to tostring afterwards and describe themselves as closed.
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
    // The folders in between are not created, so SQLite cannot create the file, and opening must
    // fail with 14, SQLITE_CANTOPEN.
    SetGlobal("missing", (dir.path() / "no" / "such" / "dir.db").string());
    // The insert statement is not finalized before db:close, yet close must return OK. bind_names
    // takes its keys without the colon. The last open appends a zero byte and more text to a path
    // that exists: were the path cut at the zero byte, store.db would open and the test would
    // fail, so the expected answer is nil with 14.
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

// Breaking out after one of three rows leaves the query unfinished. DROP TABLE would return
// SQLITE_LOCKED if that query still counted as running, so "1 0" shows one row seen and nothing
// held. The script does not ask for a garbage collection in between.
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

// The same statement drives three loops in a row, which works only if reaching the end of one
// rewinds it for the next. The closing step returns 100, SQLITE_ROW, showing that the last loop
// rewound it as well.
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

// The database object is not stored in a variable, so after prepare only the statement can keep it
// reachable. If it were collected, the statement would be closed along with it and step would
// raise an error.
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
    // Leaving the do block drops both the connection and an unfinalized statement while an
    // exclusive transaction is open. Collection must close the connection in spite of that
    // statement, or the second connection's insert would return SQLITE_BUSY. Closing also rolls
    // back the uncommitted row 1, whereas the table, created before BEGIN, remains; hence "0|2".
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

// A query with parameters, the Lua table to bind and the text of the single result.
struct NamedBinding {
    const char* sql;
    const char* arguments;
    const char* expected;
};

TEST_F(LuaSqliteTest, BindNamesLooksUpNamedAndNumberedParameters) {
    // Named parameters match keys without their prefix, whichever of the three prefixes is used.
    // Unnamed and numbered ones take the list entry at their position, so "?2 || ?1" with {'p',
    // 'q'} gives "qp". A name without an entry is not an error: it is bound as NULL, and coalesce
    // makes that visible as "unset".
    const std::vector<NamedBinding> cases = {
        {"SELECT :a || $b || @c", "{a = 'x', b = 'y', c = 'z'}", "xyz"},
        {"SELECT ? || ?", "{'p', 'q'}", "pq"},
        {"SELECT ?2 || ?1", "{'p', 'q'}", "qp"},
        {"SELECT coalesce(:missing, 'unset')", "{}", "unset"},
    };
    for (const NamedBinding& c : cases) {
        SCOPED_TRACE(c.sql);
        // Parentheses next to the lua markers belong to the raw string delimiters, not to the
        // script; the spliced call reads st:bind_names({...}) == sqlite3.OK. The SQL lands between
        // double quotes in Lua, so the cases must quote their own text with single quotes.
        EXPECT_EQ(Run(std::string(R"lua(
            local st = sqlite3.open_memory():prepare(")lua") + c.sql + R"lua(")
            assert(st:bind_names()lua" + c.arguments + R"lua() == sqlite3.OK)
            assert(st:step() == sqlite3.ROW)
            return st:get_value(0)
        )lua"),
                  c.expected);
    }
}

// Parameters count from 1 and columns from 0, while the tables returned count from 1. Parameter
// names keep their prefix; an unnamed parameter and index 4, past the end, both give nil, and
// binding index 4 returns 25, SQLITE_RANGE. Before the first step there is no row, so get_value
// gives nil. select("#") counts 3 values from get_uvalues, which shows that the trailing NULL is
// not dropped.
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

// changes covers only the latest write: 3 inserted rows, then 2 updated ones, since a > 1 matches
// 2 and 3. total_changes adds them up to 5. The last rowid stays 3 because an UPDATE does not
// alter it, and a statement that inserted nothing reports the same number, as it belongs to the
// connection.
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

struct Constant {
    // Serves as the Lua field and also as the suffix of the generated test name, so it must be
    // unique and made of letters, digits and underscores.
    const char* name;
    int value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Constant. Without it, parameters would be printed as raw bytes.
void PrintTo(const Constant& c, std::ostream* out) { *out << c.name; }

// Scripts compare results, column types, hook actions and open flags with these fields.
const std::vector<Constant> kConstants = {
    {"OK", SQLITE_OK}, {"ERROR", SQLITE_ERROR}, {"INTERNAL", SQLITE_INTERNAL}, {"PERM", SQLITE_PERM},
    {"ABORT", SQLITE_ABORT}, {"BUSY", SQLITE_BUSY}, {"LOCKED", SQLITE_LOCKED}, {"NOMEM", SQLITE_NOMEM},
    {"READONLY", SQLITE_READONLY}, {"INTERRUPT", SQLITE_INTERRUPT}, {"IOERR", SQLITE_IOERR},
    {"CORRUPT", SQLITE_CORRUPT}, {"NOTFOUND", SQLITE_NOTFOUND}, {"FULL", SQLITE_FULL},
    {"CANTOPEN", SQLITE_CANTOPEN}, {"PROTOCOL", SQLITE_PROTOCOL}, {"EMPTY", SQLITE_EMPTY},
    {"SCHEMA", SQLITE_SCHEMA}, {"TOOBIG", SQLITE_TOOBIG}, {"CONSTRAINT", SQLITE_CONSTRAINT},
    {"MISMATCH", SQLITE_MISMATCH}, {"MISUSE", SQLITE_MISUSE}, {"NOLFS", SQLITE_NOLFS},
    {"FORMAT", SQLITE_FORMAT}, {"RANGE", SQLITE_RANGE}, {"NOTADB", SQLITE_NOTADB}, {"ROW", SQLITE_ROW},
    {"DONE", SQLITE_DONE},
    {"INTEGER", SQLITE_INTEGER}, {"FLOAT", SQLITE_FLOAT}, {"TEXT", SQLITE_TEXT}, {"BLOB", SQLITE_BLOB},
    {"NULL", SQLITE_NULL},
    {"CREATE_INDEX", SQLITE_CREATE_INDEX}, {"CREATE_TABLE", SQLITE_CREATE_TABLE},
    {"CREATE_TEMP_INDEX", SQLITE_CREATE_TEMP_INDEX}, {"CREATE_TEMP_TABLE", SQLITE_CREATE_TEMP_TABLE},
    {"CREATE_TEMP_TRIGGER", SQLITE_CREATE_TEMP_TRIGGER}, {"CREATE_TEMP_VIEW", SQLITE_CREATE_TEMP_VIEW},
    {"CREATE_TRIGGER", SQLITE_CREATE_TRIGGER}, {"CREATE_VIEW", SQLITE_CREATE_VIEW}, {"DELETE", SQLITE_DELETE},
    {"DROP_INDEX", SQLITE_DROP_INDEX}, {"DROP_TABLE", SQLITE_DROP_TABLE},
    {"DROP_TEMP_INDEX", SQLITE_DROP_TEMP_INDEX}, {"DROP_TEMP_TABLE", SQLITE_DROP_TEMP_TABLE},
    {"DROP_TEMP_TRIGGER", SQLITE_DROP_TEMP_TRIGGER}, {"DROP_TEMP_VIEW", SQLITE_DROP_TEMP_VIEW},
    {"DROP_TRIGGER", SQLITE_DROP_TRIGGER}, {"DROP_VIEW", SQLITE_DROP_VIEW}, {"INSERT", SQLITE_INSERT},
    {"PRAGMA", SQLITE_PRAGMA}, {"READ", SQLITE_READ}, {"SELECT", SQLITE_SELECT},
    {"TRANSACTION", SQLITE_TRANSACTION}, {"UPDATE", SQLITE_UPDATE}, {"ATTACH", SQLITE_ATTACH},
    {"DETACH", SQLITE_DETACH}, {"ALTER_TABLE", SQLITE_ALTER_TABLE}, {"REINDEX", SQLITE_REINDEX},
    {"ANALYZE", SQLITE_ANALYZE}, {"CREATE_VTABLE", SQLITE_CREATE_VTABLE}, {"DROP_VTABLE", SQLITE_DROP_VTABLE},
    {"FUNCTION", SQLITE_FUNCTION}, {"SAVEPOINT", SQLITE_SAVEPOINT}, {"RECURSIVE", SQLITE_RECURSIVE},
    {"OPEN_READONLY", SQLITE_OPEN_READONLY}, {"OPEN_READWRITE", SQLITE_OPEN_READWRITE},
    {"OPEN_CREATE", SQLITE_OPEN_CREATE}, {"OPEN_URI", SQLITE_OPEN_URI}, {"OPEN_MEMORY", SQLITE_OPEN_MEMORY},
    {"OPEN_NOMUTEX", SQLITE_OPEN_NOMUTEX}, {"OPEN_FULLMUTEX", SQLITE_OPEN_FULLMUTEX},
    {"OPEN_SHAREDCACHE", SQLITE_OPEN_SHAREDCACHE}, {"OPEN_PRIVATECACHE", SQLITE_OPEN_PRIVATECACHE},
};

// Adds a parameter to the shared fixture. It needs a suite name of its own because GoogleTest does
// not allow TEST_F and TEST_P tests to share one fixture name with different classes.
class LuaSqliteConstantTest : public LuaSqliteTest, public ::testing::WithParamInterface<Constant> {};

// Compares the Lua field with the macro from the SQLite header; for ROW both sides read "100".
TEST_P(LuaSqliteConstantTest, ModuleFieldHasSqlitesValue) {
    EXPECT_EQ(Run(std::string("return sqlite3.") + GetParam().name), std::to_string(GetParam().value));
}

// The lambda names each test after its constant, so a failure ends in /BUSY and not in an index.
// This has to stay below kConstants, since objects in one source file are initialized from top to
// bottom.
INSTANTIATE_TEST_SUITE_P(Constants, LuaSqliteConstantTest, ::testing::ValuesIn(kConstants),
                         [](const ::testing::TestParamInfo<Constant>& info) { return std::string(info.param.name); });

TEST_F(LuaSqliteTest, ModuleNamesItsVersionsAndSetsNoGlobal) {
    // rawget skips any metatable on _G, so a name supplied through __index does not count as a
    // global here.
    EXPECT_EQ(Run("return rawget(_G, 'lsqlite3') == nil and rawget(_G, 'sqlite3') == nil"), "true");
    // Checked against the library in use at run time, not against the version macro of the header.
    EXPECT_EQ(Run("return sqlite3.version()"), sqlite3_libversion());
    EXPECT_EQ(Run("return sqlite3.lversion()"), "0.9.5");
}

TEST_F(LuaSqliteTest, OpenHonoursItsFlags) {
    testsupport::TempDir dir;
    SetGlobal("path", (dir.path() / "flags.db").string());
    // Unlike a path with absent folders, this file could be created, so whether the open succeeds
    // depends on the flags alone.
    SetGlobal("missing", (dir.path() / "missing.db").string());
    // Writing through a read-only connection returns 8, SQLITE_READONLY, and the count stays 1.
    // Opening an absent file with READWRITE alone fails with 14 and must not leave a file behind,
    // which io.open checks before the next open creates it. Adding the two flags works like a
    // bitwise or because they occupy different bits. Flags of -1 raise an error instead of
    // returning a code, so pcall yields false.
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open(path)
        db:exec("CREATE TABLE t(a); INSERT INTO t VALUES(1)")
        db:close()
        local ro = assert(sqlite3.open(path, sqlite3.OPEN_READONLY))
        local write = ro:exec("INSERT INTO t VALUES(2)")
        local count
        for n in ro:urows("SELECT count(*) FROM t") do count = n end
        ro:close()
        local none, code = sqlite3.open(missing, sqlite3.OPEN_READWRITE)
        local exists = io.open(missing) ~= nil
        local made = assert(sqlite3.open(missing, sqlite3.OPEN_READWRITE + sqlite3.OPEN_CREATE))
        local madeWrite = made:exec("CREATE TABLE u(b)")
        made:close()
        local bad = pcall(sqlite3.open, path, -1)
        return table.concat({write, count, tostring(none), code, tostring(exists), madeWrite, tostring(bad)}, "|")
    )lua"),
              "8|1|nil|14|false|0|false");
}

TEST_F(LuaSqliteTest, TempDirectoryIsReadSetAndCleared) {
    testsupport::TempDir dir;
    SetGlobal("dir", dir.path().string());
    EXPECT_EQ(Run(R"lua(
        local before = sqlite3.temp_directory()
        local old = sqlite3.temp_directory(dir)
        local now = sqlite3.temp_directory()
        local db = sqlite3.open_memory()
        db:exec("PRAGMA temp_store = FILE; CREATE TEMP TABLE t(a); INSERT INTO t VALUES(1)")
        local used = db:exec("SELECT * FROM t")
        local replaced = sqlite3.temp_directory(nil)
        local after = sqlite3.temp_directory()
        return table.concat({tostring(before), tostring(old), tostring(now == dir), used,
                             tostring(replaced == dir), tostring(after)}, "|")
    )lua"),
              "nil|nil|true|0|true|nil");
}

TEST_F(LuaSqliteTest, DbFilenameNamesEachAttachedDatabase) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "named.db").string();
    SetGlobal("path", path);
    // An in-memory database has an empty file name and an unknown schema name gives nil; the
    // brackets make the empty string visible in the joined result. SQLite reports absolute paths,
    // so the comparison for main relies on path being absolute.
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open(path)
        local memory = sqlite3.open_memory()
        db:execute("ATTACH ':memory:' AS side")
        return table.concat({db:db_filename("main"), "[" .. db:db_filename("side") .. "]",
                             "[" .. memory:db_filename("main") .. "]", tostring(db:db_filename("nope"))}, "|")
    )lua"),
              path + "|[]|[]|nil");
}

// With true, statements made by prepare stay open; without an argument they are finalized. The
// closing exec shows that the connection itself survives both calls.
TEST_F(LuaSqliteTest, CloseVmFinalizesPreparedStatementsUnlessOnlyTemporaryOnesAreAsked) {
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        local a, b = db:prepare("SELECT 1"), db:prepare("SELECT 2")
        db:close_vm(true)
        local kept = tostring(a:isopen()) .. tostring(b:isopen())
        db:close_vm()
        return kept .. " " .. tostring(a:isopen()) .. tostring(b:isopen()) .. " " .. db:exec("SELECT 1")
    )lua"),
              "truetrue falsefalse 0");
}

// Declared types come from the table definition and can be read before any step, but values need a
// row, hence the step before idata and data. The column id + 1 is an expression and has no
// declared type, so it is nil throughout. The helper list takes an explicit length because that
// nil sits in the last place, where the # operator could miss it.
TEST_F(LuaSqliteTest, StatementDescribesDeclaredTypesUnderEveryName) {
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        db:exec("CREATE TABLE t(id INTEGER, name TEXT, score REAL, raw BLOB); INSERT INTO t VALUES(1, 'a', 2.5, x'00')")
        local st = db:prepare("SELECT id, name, score, raw, id + 1 AS expr FROM t")
        local function list(t, n) local out = {} for i = 1, n do out[i] = tostring(t[i]) end return table.concat(out, ",") end
        local named = st:get_named_types()
        local out = {st:get_type(0), tostring(st:get_type(4)), list(st:get_types(), 5), list({st:get_utypes()}, 5),
                     table.concat({st:get_unames()}, ","), named.id .. named.raw .. tostring(named.expr),
                     list(st:itypes(), 5), table.concat(st:inames(), ","), tostring(st:type().score)}
        st:step()
        out[#out + 1] = st:idata()[2] .. st:data().name .. tostring(st:data().expr)
        return table.concat(out, " ")
    )lua"),
              "INTEGER nil INTEGER,TEXT,REAL,BLOB,nil INTEGER,TEXT,REAL,BLOB,nil id,name,score,raw,expr "
              "INTEGERBLOBnil INTEGER,TEXT,REAL,BLOB,nil id,name,score,raw,expr REAL aa2");
}

// SQL with one way of supplying its values, written as the Lua text that follows the SQL in the
// call.
struct QueryArguments {
    const char* label;
    const char* sql;
    const char* arguments;
};

// Each form reads the rows with k 2 and 3 of a table holding k 1 to 4.
const std::vector<QueryArguments> kQueryArguments = {
    {"positional", "SELECT v FROM t WHERE k BETWEEN ? AND ? ORDER BY k", "2, 3"},
    {"a list", "SELECT v FROM t WHERE k BETWEEN ?1 AND ?2 ORDER BY k", "{2, 3}"},
    {"named", "SELECT v FROM t WHERE k BETWEEN :lo AND $hi ORDER BY k", "{lo = 2, hi = 3}"},
    {"positional for named", "SELECT v FROM t WHERE k BETWEEN :lo AND :hi ORDER BY k", "2, 3"},
};

TEST_F(LuaSqliteTest, QueryFunctionsBindTheValuesAfterTheSql) {
    for (const QueryArguments& c : kQueryArguments) {
        for (const char* iterator : {"rows", "nrows", "urows"}) {
            SCOPED_TRACE(std::string(c.label) + " through " + iterator);
            // The three iterators shape a row differently: nrows gives row.v, rows gives row[1]
            // and urows gives the bare value. The and/or expression reduces them to the same
            // string, so "b,c" is right for each of the twelve combinations.
            EXPECT_EQ(Run(std::string(R"lua(
                local db = sqlite3.open_memory()
                db:exec("CREATE TABLE t(k, v); INSERT INTO t VALUES(1, 'a'), (2, 'b'), (3, 'c'), (4, 'd')")
                local out = {}
                for row in db:)lua") + iterator + "(\"" + c.sql + "\", " + c.arguments + R"lua() do
                    out[#out + 1] = type(row) == "table" and (row.v or row[1]) or row
                end
                return table.concat(out, ",")
            )lua"),
                      "b,c");
        }
    }
}

// Bound as text, "1 OR 1 = 1" equals neither 1 nor 2, so the count is 0; as SQL it would have
// matched both rows. The other three calls show that a wrong number of values, or a table among
// them, raises an error as soon as the iterator is requested, before any row is fetched. select(2,
// ...) drops pcall's false and keeps the message.
TEST_F(LuaSqliteTest, QueryArgumentsAreValuesNeverSql) {
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        db:exec("CREATE TABLE t(k); INSERT INTO t VALUES(1), (2)")
        local count
        for n in db:urows("SELECT count(*) FROM t WHERE k = ?", "1 OR 1 = 1") do count = n end
        local few = select(2, pcall(db.urows, db, "SELECT ? + ?", 1))
        local many = select(2, pcall(db.nrows, db, "SELECT ?", 1, 2))
        local kind = select(2, pcall(db.rows, db, "SELECT ?, ?", 1, {}))
        return count .. "|" .. few .. "|" .. many .. "|" .. kind .. "|" .. db:exec("DROP TABLE t")
    )lua"),
              "0|bind_values: 1 values given, 2 parameters to bind|"
              "bind_values: 2 values given, 1 parameters to bind|"
              "cannot bind a table value to parameter 2|0");
}

// An integer expression for SQLite to evaluate and the form in which Lua must receive it.
struct LargeInteger {
    const char* sql;
    const char* expected;  // the Lua type, then the value as text
};

// A double holds every integer up to 2^53 and the powers of two; any other integer is handed
// out as its decimal text rather than rounded.
const std::vector<LargeInteger> kLargeIntegers = {
    {"42", "number 42"},
    {"9007199254740992", "number 9.007199254741e+15"},
    {"9007199254740993", "string 9007199254740993"},
    {"-9007199254740993", "string -9007199254740993"},
    {"4611686018427387904", "number 4.6116860184274e+18"},
    {"9223372036854775807", "string 9223372036854775807"},
    {"-9223372036854775807 - 1", "number -9.2233720368548e+18"},
};

TEST_F(LuaSqliteTest, IntegersADoubleCannotHoldComeBackAsTheirDigits) {
    for (const LargeInteger& c : kLargeIntegers) {
        SCOPED_TRACE(c.sql);
        // The type is returned beside the value because tostring rounds to 14 digits and could not
        // show by itself whether precision was kept. 2^53 + 1 has no exact double, so it must
        // arrive as the string 9007199254740993, while the larger 2^62 is a power of two and stays
        // a number. The SQL sits between single quotes in Lua and so must contain none.
        EXPECT_EQ(Run(std::string("local db = sqlite3.open_memory()\nlocal st = db:prepare('SELECT ") + c.sql +
                      R"lua(')
            st:step()
            local v = st:get_value(0)
            return type(v) .. " " .. tostring(v)
        )lua"),
                  c.expected);
    }
}

// Follows a rowid of 2^53 + 1 through query results, the update hook, a Lua function called from
// SQL with its result, last_insert_rowid and a bound parameter. The hook is set after the insert,
// so seen[1] comes from the UPDATE and seen[2] from echo. The id goes back in as a string and
// still finds its row, because SQLite converts text to a number when comparing it with an INTEGER
// column.
TEST_F(LuaSqliteTest, LargeRowidsSurviveEveryRoadOutAndBackIn) {
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        db:exec("CREATE TABLE t(id INTEGER PRIMARY KEY, v INTEGER)")
        db:exec("INSERT INTO t VALUES(9007199254740993, 9223372036854775807)")
        local seen = {}
        db:update_hook(function(_, _, _, _, rowid) seen[#seen + 1] = rowid end)
        db:exec("UPDATE t SET v = v - 1")
        db:create_function("echo", 1, function(ctx, v) seen[#seen + 1] = v ctx:result(v) end)
        local id, v, echoed
        for a, b, c in db:urows("SELECT id, v, echo(id) FROM t") do id, v, echoed = a, b, c end
        local back
        for b in db:urows("SELECT v FROM t WHERE id = ?", id) do back = b end
        return table.concat({type(id), id, v, echoed, db:last_insert_rowid(), back, seen[1], seen[2]}, " ")
    )lua"),
              "string 9007199254740993 9223372036854775806 9007199254740993 9007199254740993 "
              "9223372036854775806 9007199254740993 9007199254740993");
}

// A statement counts as complete when it ends in a semicolon outside quotes, so the one within ';'
// does not help. Inside a trigger body a semicolon closes only the inner statement; the whole
// would need END; to be complete.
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
