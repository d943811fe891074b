/*
 * Checks the callbacks a script can hang on a connection: update, commit, rollback, trace,
 * progress and busy handlers. SQLite calls them while db:exec or a query runs, and their answers
 * may steer it: a commit can be refused, a long query interrupted, a lock waited for. Errors they
 * raise go to the scripts' handler, recorded by the fixture, and do not escape from the SQL call.
 * The last tests cover replacement, removal and how long the callbacks live.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/lua/modules/LuaSqliteFixture.h"
#include "tests/support/TempDir.h"

namespace {

using sqlitetest::LuaSqliteTest;

// A database whose hooks write every event into `events`, one line each.
constexpr const char* kRecordingDatabase = R"lua(
    local db = sqlite3.open_memory()
    local events = {}
    local names = {[sqlite3.INSERT] = "insert", [sqlite3.UPDATE] = "update", [sqlite3.DELETE] = "delete"}
    db:update_hook(function(ud, action, database, tbl, rowid)
        ud[#ud + 1] = names[action] .. " " .. database .. "." .. tbl .. " " .. rowid
    end, events)
    db:commit_hook(function(ud) ud[#ud + 1] = "commit" end, events)
    db:rollback_hook(function(ud) ud[#ud + 1] = "rollback" end, events)
    local function run(sql)
        events[#events + 1] = "> " .. sql
        assert(db:exec(sql) == sqlite3.OK, db:errmsg())
    end
)lua";

TEST_F(LuaSqliteTest, HooksFireInOrderThroughTriggersCascadesAndSavepoints) {
    // The setup statements fire hooks as well, so events is emptied first, in place, because the
    // hooks hold that same table as their user data. The outer savepoint opens a transaction of
    // its own, so releasing it fires the commit hook. ROLLBACK TO fires none and does not take
    // back the update event already written, which is why the log shows an update while the row
    // still reads kept. Rows changed by a trigger or a cascade are listed after the statement's
    // own row.
    EXPECT_EQ(Run(std::string(kRecordingDatabase) + R"lua(
        db:exec([[
            PRAGMA foreign_keys = ON;
            CREATE TABLE parent(id INTEGER PRIMARY KEY);
            CREATE TABLE child(id INTEGER PRIMARY KEY, pid REFERENCES parent(id) ON DELETE CASCADE);
            CREATE TABLE log(msg);
            CREATE TRIGGER logged AFTER INSERT ON child BEGIN INSERT INTO log VALUES('child ' || new.id); END;
        ]])
        for i = #events, 1, -1 do events[i] = nil end
        run("INSERT INTO parent VALUES(1)")
        run("INSERT INTO child VALUES(10, 1)")
        run("DELETE FROM parent WHERE id = 1")
        run("SAVEPOINT outer")
        run("INSERT INTO log VALUES('kept')")
        run("SAVEPOINT inner")
        run("UPDATE log SET msg = 'undone' WHERE rowid = 2")
        run("ROLLBACK TO inner")
        run("RELEASE outer")
        run("BEGIN")
        run("INSERT INTO log VALUES('dropped')")
        run("ROLLBACK")
        local kept = {}
        for msg in db:urows("SELECT msg FROM log ORDER BY rowid") do kept[#kept + 1] = msg end
        return table.concat(events, "\n") .. "\n= " .. table.concat(kept, ",")
    )lua"),
              "> INSERT INTO parent VALUES(1)\n"
              "insert main.parent 1\n"
              "commit\n"
              "> INSERT INTO child VALUES(10, 1)\n"
              "insert main.child 10\n"
              "insert main.log 1\n"
              "commit\n"
              "> DELETE FROM parent WHERE id = 1\n"
              "delete main.parent 1\n"
              "delete main.child 10\n"
              "commit\n"
              "> SAVEPOINT outer\n"
              "> INSERT INTO log VALUES('kept')\n"
              "insert main.log 2\n"
              "> SAVEPOINT inner\n"
              "> UPDATE log SET msg = 'undone' WHERE rowid = 2\n"
              "update main.log 2\n"
              "> ROLLBACK TO inner\n"
              "> RELEASE outer\n"
              "commit\n"
              "> BEGIN\n"
              "> INSERT INTO log VALUES('dropped')\n"
              "insert main.log 3\n"
              "> ROLLBACK\n"
              "rollback\n"
              "= child 10,kept");
}

TEST_F(LuaSqliteTest, ACommitHookThatRefusesOrRaisesRollsTheCommitBack) {
    // Both answers are pasted after return, so the second one raises while the return value is
    // being evaluated. A raise counts as a refusal, just like true.
    for (const char* answer : {"true", "error('no commit today')"}) {
        SCOPED_TRACE(answer);
        // The refused insert gives 19 (CONSTRAINT) and fires the rollback hook once. The hook that
        // answers false lets the second insert through, so the table holds only 2 and the counter
        // stays at 1.
        EXPECT_EQ(Run(std::string(R"lua(
            local db = sqlite3.open_memory()
            db:exec("CREATE TABLE t(a)")
            local rolledBack = 0
            db:rollback_hook(function() rolledBack = rolledBack + 1 end)
            db:commit_hook(function() return )lua") + answer + R"lua( end)
            local refused = db:exec("INSERT INTO t VALUES(1)")
            db:commit_hook(function() return false end)
            local allowed = db:exec("INSERT INTO t VALUES(2)")
            db:commit_hook(nil)
            local values = {}
            for a in db:urows("SELECT a FROM t") do values[#values + 1] = a end
            return table.concat({refused, allowed, rolledBack, table.concat(values, ",")}, " ")
        )lua"),
                  "19 0 1 2");
    }
}

struct RaisingHook {
    const char* install;  // sets a hook that raises "hook failed"
    // Pasted between double quotes in the Lua chunk, so it must not contain double quotes or line
    // breaks.
    const char* sql;
};

// A hook that raises is reported; the SQL around it goes on and the connection stays usable.
const std::vector<RaisingHook> kRaisingHooks = {
    {"db:update_hook(function() error('hook failed') end)", "INSERT INTO t VALUES(1)"},
    {"db:commit_hook(function() return nil end) db:rollback_hook(function() error('hook failed') end)",
     "BEGIN; INSERT INTO t VALUES(1); ROLLBACK"},
    {"db:trace(function() error('hook failed') end)", "INSERT INTO t VALUES(1)"},
    {"db:progress_handler(1, function() error('hook failed') end)", "INSERT INTO t VALUES(1)"},
};

// A raising commit hook is not among these cases because it refuses the commit instead of letting
// the SQL go on.
TEST_F(LuaSqliteTest, AHookThatRaisesIsReportedAndTheSqlGoesOn) {
    for (const RaisingHook& c : kRaisingHooks) {
        SCOPED_TRACE(c.install);
        // The recorder collects over the whole test, so reports of earlier cases are still in it.
        // The first new one sits at this index.
        const std::size_t reportsBefore = Reported().size();
        EXPECT_EQ(Run(std::string(R"lua(
            local db = sqlite3.open_memory()
            db:exec("CREATE TABLE t(a)")
            )lua") + c.install + R"lua(
            local rc = db:exec(")lua" + c.sql + R"lua(")
            return rc .. " " .. db:exec("CREATE TABLE u(b)") .. " " .. tostring(db:isopen())
        )lua"),
                  "0 0 true");
        const std::vector<std::string> reported = Reported();
        // More than one new report is acceptable: a hook may raise several times in one statement,
        // and it is still installed when CREATE TABLE u runs.
        ASSERT_GT(reported.size(), reportsBefore);
        EXPECT_NE(reported[reportsBefore].find("hook failed"), std::string::npos) << reported[reportsBefore];
    }
}

TEST_F(LuaSqliteTest, TraceSeesEachStatementAndTheTriggersItRuns) {
    // Tracing starts after the schema is made and stops before SELECT 2, so neither appears. What
    // a trigger runs is listed as SQL comments, starting with "--". The bound statement shows its
    // text with the question mark, not the value 5.
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        db:exec("CREATE TABLE t(a); CREATE TABLE log(a); CREATE TRIGGER r AFTER INSERT ON t BEGIN INSERT INTO log VALUES(new.a); END")
        local seen = {}
        db:trace(function(ud, sql) ud[#ud + 1] = sql end, seen)
        db:exec("INSERT INTO t VALUES(1); SELECT count(*) FROM log")
        local st = db:prepare("SELECT ?")
        st:bind(1, 5)
        st:step()
        db:trace(nil)
        db:exec("SELECT 2")
        return table.concat(seen, " | ")
    )lua"),
              "INSERT INTO t VALUES(1); | -- TRIGGER r | -- INSERT INTO log VALUES(new.a) | SELECT count(*) FROM log | "
              "SELECT ?");
}

TEST_F(LuaSqliteTest, AProgressHandlerInterruptsALongQueryWhenItAnswersTrue) {
    // The handler is called about every 100 virtual machine instructions. Calls 1 to 4 answer
    // false and the fifth answers true, which ends the query with 9 (INTERRUPT). A handler that
    // returns nothing lets the query finish; 100000 recursive rows take far more than 10000
    // instructions, so over 100 calls are certain. After removal the counter stays at 0.
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        local long = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 100000) SELECT count(*) FROM c"
        local calls = 0
        db:progress_handler(100, function(ud) calls = calls + 1 return ud.stopAt and calls >= ud.stopAt end, {stopAt = 5})
        local stopped = db:exec(long)
        local stoppedAfter = calls
        calls = 0
        db:progress_handler(100, function() calls = calls + 1 end)
        local finished = db:exec(long)
        local finishedCalls = calls
        db:progress_handler(0, nil)
        calls = 0
        db:exec(long)
        return table.concat({stopped, stoppedAfter, finished, tostring(finishedCalls > 100), calls}, " ")
    )lua"),
              "9 5 0 true 0");
}

TEST_F(LuaSqliteTest, ABusyHandlerDecidesHowLongALockedDatabaseIsWaitedFor) {
    testsupport::TempDir dir;
    SetGlobal("path", (dir.path() / "busy.db").string());
    // The exclusive transaction blocks even readers. The first handler gets 0, 1 and 2 and gives
    // up at 2, so the query returns 5 (BUSY). A handler that raises also ends the waiting with 5.
    // The third commits through the other connection, so one retry is enough and the count is 1.
    EXPECT_EQ(Run(R"lua(
        local holder = sqlite3.open(path)
        holder:exec("CREATE TABLE t(a); BEGIN EXCLUSIVE; INSERT INTO t VALUES(1)")
        local waiter = sqlite3.open(path)
        local tries = {}
        waiter:busy_handler(function(ud, n) ud[#ud + 1] = n return n < 2 end, tries)
        local blocked = waiter:exec("SELECT * FROM t")
        waiter:busy_handler(function() error("busy hook failed") end)
        local raised = waiter:exec("SELECT * FROM t")
        local retried = 0
        waiter:busy_handler(function()
            retried = retried + 1
            holder:exec("COMMIT")
            return true
        end)
        local count
        for n in waiter:urows("SELECT count(*) FROM t") do count = n end
        return table.concat({blocked, table.concat(tries, ","), raised, retried, count}, " ")
    )lua"),
              "5 0,1,2 5 1 1");
    const std::vector<std::string> reported = Reported();
    // Giving up and retrying are ordinary answers, so the single report comes from the handler
    // that raised.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("busy hook failed"), std::string::npos) << reported[0];
}

TEST_F(LuaSqliteTest, ReplacedAndRemovedHooksAreNotCalled) {
    // A connection has one update hook at a time, so the second registration displaces the first
    // along with its user data. The insert made after the removal adds nothing, leaving a single
    // entry.
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        db:exec("CREATE TABLE t(a)")
        local seen = {}
        db:update_hook(function() seen[#seen + 1] = "first" end)
        db:update_hook(function(ud) seen[#seen + 1] = ud end, "second")
        db:exec("INSERT INTO t VALUES(1)")
        db:update_hook(nil)
        db:exec("INSERT INTO t VALUES(2)")
        return table.concat(seen, ",")
    )lua"),
              "second");
}

// A callback that refers to its own database must not keep the database from being collected.
TEST_F(LuaSqliteTest, CallbacksReferringToTheirDatabaseLetItBeCollected) {
    testsupport::TempDir dir;
    SetGlobal("path", (dir.path() / "cycle.db").string());
    // The closures capture db, so a strong reference to them from outside the database object
    // would keep all of them alive for good. The weak table shows whether the object went away.
    // The open exclusive transaction adds a second proof: the other connection can insert only if
    // the collection really closed the first one and released its lock.
    EXPECT_EQ(Run(R"lua(
        local watch = setmetatable({}, {__mode = "v"})
        do
            local db = sqlite3.open(path)
            db:exec("CREATE TABLE t(a)")
            db:update_hook(function() return db:changes() end)
            db:create_function("f", 0, function(ctx) ctx:result(db:total_changes()) end)
            db:create_collation("c", function() return db and 0 end)
            db:exec("BEGIN EXCLUSIVE; INSERT INTO t VALUES(1)")
            watch.db = db
        end
        collectgarbage()
        collectgarbage()
        local other = sqlite3.open(path)
        return tostring(watch.db) .. " " .. other:exec("INSERT INTO t VALUES(2)")
    )lua"),
              "nil 0");
}

TEST_F(LuaSqliteTest, ClosingADatabaseDropsItsCallbacks) {
    // Closing rolls back the open transaction, and the rollback hook still has to hear of it, so
    // callbacks may be released only after the connection has closed. The variable db stays in
    // scope, so once hook is set to nil, the weak key can vanish only if close itself let go of
    // the function.
    EXPECT_EQ(Run(R"lua(
        local db = sqlite3.open_memory()
        local watch = setmetatable({}, {__mode = "k"})
        local hook = function() end
        watch[hook] = true
        db:update_hook(hook)
        db:exec("BEGIN; CREATE TABLE t(a)")
        local rolledBack = false
        db:rollback_hook(function() rolledBack = true end)
        local rc = db:close()
        hook = nil
        collectgarbage()
        collectgarbage()
        return rc .. " " .. tostring(rolledBack) .. " " .. tostring(next(watch))
    )lua"),
              "0 true nil");
}

}  // namespace
