#include "core/lua/modules/LuaSqlite.h"

#include <cstring>

#include "core/lua/modules/LuaSqliteHandles.h"

namespace luasqlite {
namespace {

struct ResultCode {
    const char* name;
    int value;
};

constexpr ResultCode kResultCodes[] = {
    {"OK", SQLITE_OK},
    {"ERROR", SQLITE_ERROR},
    {"INTERNAL", SQLITE_INTERNAL},
    {"PERM", SQLITE_PERM},
    {"ABORT", SQLITE_ABORT},
    {"BUSY", SQLITE_BUSY},
    {"LOCKED", SQLITE_LOCKED},
    {"NOMEM", SQLITE_NOMEM},
    {"READONLY", SQLITE_READONLY},
    {"INTERRUPT", SQLITE_INTERRUPT},
    {"IOERR", SQLITE_IOERR},
    {"CORRUPT", SQLITE_CORRUPT},
    {"NOTFOUND", SQLITE_NOTFOUND},
    {"FULL", SQLITE_FULL},
    {"CANTOPEN", SQLITE_CANTOPEN},
    {"PROTOCOL", SQLITE_PROTOCOL},
    {"EMPTY", SQLITE_EMPTY},
    {"SCHEMA", SQLITE_SCHEMA},
    {"TOOBIG", SQLITE_TOOBIG},
    {"CONSTRAINT", SQLITE_CONSTRAINT},
    {"MISMATCH", SQLITE_MISMATCH},
    {"MISUSE", SQLITE_MISUSE},
    {"NOLFS", SQLITE_NOLFS},
    {"FORMAT", SQLITE_FORMAT},
    {"RANGE", SQLITE_RANGE},
    {"NOTADB", SQLITE_NOTADB},
    {"ROW", SQLITE_ROW},
    {"DONE", SQLITE_DONE},
};

// [-0, +1 or +3] The new database, or nil, the result code and SQLite's message.
int OpenNamed(lua_State* L, const char* filename) {
    Database* db = PushDatabase(L);
    const int rc = sqlite3_open_v2(filename, &db->handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        return 1;
    }
    lua_pushnil(L);
    lua_pushinteger(L, rc);
    lua_pushstring(L, db->handle ? sqlite3_errmsg(db->handle) : sqlite3_errstr(rc));
    ReleaseDatabase(db);
    return 3;
}

// A name cut at a zero byte would open some other file.
int Open(lua_State* L) {
    std::size_t length = 0;
    const char* filename = luaL_checklstring(L, 1, &length);
    if (std::strlen(filename) != length) {
        lua_pushnil(L);
        lua_pushinteger(L, SQLITE_CANTOPEN);
        lua_pushliteral(L, "file name holds a zero byte");
        return 3;
    }
    return OpenNamed(L, filename);
}

int OpenMemory(lua_State* L) {
    return OpenNamed(L, ":memory:");
}

int Version(lua_State* L) {
    lua_pushstring(L, sqlite3_libversion());
    return 1;
}

int Complete(lua_State* L) {
    lua_pushboolean(L, sqlite3_complete(luaL_checkstring(L, 1)) != 0);
    return 1;
}

const luaL_Reg kFunctions[] = {
    {"open", Open},
    {"open_memory", OpenMemory},
    {"version", Version},
    {"complete", Complete},
    {nullptr, nullptr},
};

}  // namespace
}  // namespace luasqlite

extern "C" int luaopen_lsqlite3(lua_State* L) {
    using namespace luasqlite;
    RegisterDatabaseType(L);
    RegisterStatementType(L);
    lua_newtable(L);
    luaL_register(L, nullptr, kFunctions);
    for (const ResultCode& code : kResultCodes) {
        lua_pushinteger(L, code.value);
        lua_setfield(L, -2, code.name);
    }
    return 1;
}
