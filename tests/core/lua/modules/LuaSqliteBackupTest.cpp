/*
 * Copies a file database into an in-memory one through sqlite3.backup_init and checks the
 * stepping, the hold on both connections and the failure results. The chunks start with kSource,
 * which opens the file at the global path, fills table t with 200 rows and defines count. A chunk
 * joins what it observed into one string, so a single comparison covers result codes, messages and
 * row counts.
 */
#include <string>

#include <gtest/gtest.h>

#include "tests/core/lua/modules/LuaSqliteFixture.h"
#include "tests/support/TempDir.h"

namespace {

using sqlitetest::LuaSqliteTest;

// A file database of many small pages, so a backup takes several steps.
constexpr const char* kSource = R"lua(
    local source = assert(sqlite3.open(path))
    source:exec("PRAGMA page_size = 512; CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT)")
    source:exec("BEGIN")
    for i = 1, 200 do source:exec("INSERT INTO t(v) VALUES('" .. string.rep("x", 100) .. i .. "')") end
    source:exec("COMMIT")
    local function count(db)
        local n
        for c in db:urows("SELECT count(*) FROM t") do n = c end
        return n
    end
)lua";

class LuaSqliteBackupTest : public LuaSqliteTest {
protected:
    void SetUp() override {
        // The base SetUp creates the Lua state that SetGlobal writes to, so it has to come first.
        LuaSqliteTest::SetUp();
        SetGlobal("path", (dir.path() / "source.db").string());
    }

    // kSource creates table t without IF NOT EXISTS, so path must lead to a file that does not
    // hold it yet.
    testsupport::TempDir dir;
};

TEST_F(LuaSqliteBackupTest, CopiesALiveDatabaseStepByStep) {
    // With 512-byte pages and rows of a little over 100 bytes, about four rows fit a page, so the
    // table takes some 50 pages and steps of 5 cannot finish early. The first step gives 0 (OK)
    // and the loop ends on 101 (DONE). Both counts are 201 because the late row reached the target
    // too.
    EXPECT_EQ(Run(std::string(kSource) + R"lua(
        local target = sqlite3.open_memory()
        local backup = assert(sqlite3.backup_init(target, "main", source, "main"))
        local first = backup:step(5)
        local total, left = backup:pagecount(), backup:remaining()
        -- Written through the source's own connection, the change reaches the copy.
        source:exec("INSERT INTO t(v) VALUES('late')")
        local steps, rc = 1, sqlite3.OK
        repeat rc = backup:step(5) steps = steps + 1 until rc ~= sqlite3.OK
        local finished = backup:finish()
        return table.concat({first, tostring(total > 5), tostring(left == total - 5), rc, tostring(steps > 2),
                             finished, count(target), count(source)}, " ")
    )lua"),
              "0 true true 101 true 0 201 201");
}

TEST_F(LuaSqliteBackupTest, DatabasesStayOpenUntilTheBackupFinishes) {
    // Both close calls give 5 (BUSY) and leave the databases open while the backup lives. A second
    // finish gives 0 again, but a step after it raises, hence the pcall. The last two closes are
    // evaluated after finish and succeed with 0.
    EXPECT_EQ(Run(std::string(kSource) + R"lua(
        local target = sqlite3.open_memory()
        local backup = sqlite3.backup_init(target, "main", source, "main")
        backup:step(1)
        local refused = {source:close(), target:close(), tostring(source:isopen()), tostring(target:isopen())}
        local done = {backup:finish(), backup:finish(), tostring(backup)}
        local ok, err = pcall(backup.step, backup, 1)
        return table.concat(refused, " ") .. " | " .. table.concat(done, " ") .. " | " .. err .. " | " ..
               source:close() .. " " .. target:close()
    )lua"),
              "5 5 true true | 0 0 sqlite backup (closed) | attempt to use finished backup | 0 0");
}

TEST_F(LuaSqliteBackupTest, ACollectedBackupReleasesBothDatabases) {
    // No finish is called here, so the two successful closes show that collecting the backup ended
    // it. In the second block nothing is closed by hand either; the insert through a new
    // connection gives 0 only if no lock on the file was left behind.
    EXPECT_EQ(Run(std::string(kSource) + R"lua(
        local target = sqlite3.open_memory()
        do
            local backup = sqlite3.backup_init(target, "main", source, "main")
            backup:step(1)
        end
        collectgarbage()
        collectgarbage()
        local closed = source:close() .. " " .. target:close()
        -- Dropped together, in one collection, the three objects go in any order.
        do
            local s, t = sqlite3.open(path), sqlite3.open_memory()
            sqlite3.backup_init(t, "main", s, "main"):step(1)
        end
        collectgarbage()
        collectgarbage()
        local again = assert(sqlite3.open(path))
        return closed .. " " .. again:exec("INSERT INTO t(v) VALUES('after')")
    )lua"),
              "0 0 0");
}

TEST_F(LuaSqliteBackupTest, AnImpossibleBackupGivesNilWithTheReason) {
    // Failure comes back as nil, a code and a message instead of a raised error. Code 1 is
    // SQLite's general error. The final 0 from target:close() shows that the failed call kept no
    // hold on the target.
    EXPECT_EQ(Run(std::string(kSource) + R"lua(
        local target = sqlite3.open_memory()
        local same, sameCode, sameMessage = sqlite3.backup_init(source, "main", source, "main")
        local none, code, message = sqlite3.backup_init(target, "main", source, "nope")
        return table.concat({tostring(same), sameCode, sameMessage, tostring(none), code, message, target:close()}, "|")
    )lua"),
              "nil|1|source and destination must be distinct|nil|1|unknown database nope|0");
}

}  // namespace
