#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <lua.hpp>

#include "core/lua/modules/LuaSqlite.h"
#include "engine/threads/MainThread.h"
#include "tests/support/LuaTestSupport.h"

namespace sqlitetest {

// A plain Lua state where `require 'lsqlite3'` opens the module, as scripts get it. Errors the
// module reports to the scripts' handler are recorded.
class LuaSqliteTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::MarkCurrent();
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

    // The messages that reached the scripts' error handler.
    std::vector<std::string> Reported() const { return recorder_.messages(); }

private:
    luatest::ReportRecorder recorder_;
    std::unique_ptr<lua_State, decltype(&lua_close)> state_{nullptr, &lua_close};
};

}  // namespace sqlitetest
